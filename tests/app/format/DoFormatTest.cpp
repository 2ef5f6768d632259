#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "FolderFlushes.h"
#include "FuseMount.h"
#include "ProjectTestSupport.h"
#include "TempDir.h"
#include "VerifyFormat.h"
#include "format/DoFormat.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineWriter.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "project/FileOptions.h"
#include "project/Project.h"
#include "services/Progress.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

using namespace Sorvane;
using TestSupport::JoinLines;
using TestSupport::Listing;
using TestSupport::OptionChanges;
using TestSupport::OptionsWith;
using TestSupport::ReadAll;
using TestSupport::Replace;
using TestSupport::SplitOutput;
using TestSupport::TempDir;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace {

// One line to hand to the writer: its fields as the passes left them.
struct WriterLine {
    std::string Text;
    std::string Comment = {};
    std::string LineNumber = {};
    bool ChainNext = false;
    bool ChainPrevious = false;
    StatementKind Kind = skNone;
    bool Deleted = false;
};

std::string Write(const std::vector<WriterLine> &specs) {
    FormatLines lines;
    for (const WriterLine &spec : specs) {
        FormatLine &line = lines.Add();
        line.Text = spec.Text;
        line.Comment = spec.Comment;
        line.LineNumber = spec.LineNumber;
        line.ChainNext = spec.ChainNext;
        line.ChainPrevious = spec.ChainPrevious;
        line.Kind = spec.Kind;
        line.Delete(spec.Deleted);
    }
    PassProgress progress;
    std::string text;
    LineWriter writer({}, [&text](std::string_view block) { text += block; });
    writer.Write(lines, 1, lines.Count() + 1, progress);
    writer.Finish();
    return text;
}

int ErrorNumber(const std::function<void()> &action) {
    try {
        action();
    } catch (const Kelo::ErrorInfo &error) {
        return error.Number;
    }
    return 0;
}

// An engine run with a project's options, as the project hands them down.
struct ProjectEngine {
    std::string Process(const std::string &fileName, const std::string &outName) {
        return format.Process(fileName, outName, project->FormatOptions());
    }
    std::string Process(const std::string &fileName, const std::string &outName,
                        Progress &progress) {
        return format.Process(fileName, outName, project->FormatOptions(), progress);
    }

    std::shared_ptr<Project> project;
    DoFormat format;
};

// A project with default options and its own engine.
struct Engine {
    Engine() {
        project = std::make_shared<Project>();
        project->Init();
        engine.project = project;
    }
    FormatOptions &Options() { return project->FormatOptions(); }

    std::shared_ptr<Project> project;
    ProjectEngine engine;
};

std::string ManyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "x = " + std::to_string(i) + "\r\n";
    return text;
}

// Procedures of one statement each, a blank line between them.
std::string Procedures(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            "Sub P" + std::to_string(i) + "()\r\nx = " + std::to_string(i) + "\r\nEnd Sub\r\n\r\n";
    return text;
}

const std::string Messy = "x = 1:\r\ny = \"\xE4\xFC\" ' \xDF\rz = 2";
// Each line keeps its own end; the last one gets the usual end.
const std::string Tidy = "x = 1\r\ny = \"\xE4\xFC\" ' \xDF\rz = 2\r\n";

// Works in another folder for the life of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path &folder) : mPrevious(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(mPrevious); }

private:
    fs::path mPrevious;
};

// Counts the times window events are let run, while it is installed.
class PumpCounter : public UiHooks {
public:
    PumpCounter() { SetUiHooks(this); }
    ~PumpCounter() override { Remove(); }
    void Remove() { SetUiHooks(nullptr); }
    void PumpMessages() override { ++Count; }
    int Count = 0;
};

// Cancels the progress run at the n-th time window events are let run.
class CancelAt : public UiHooks {
public:
    CancelAt(Progress &progress, int at) : mProgress(progress), mAt(at) { SetUiHooks(this); }
    ~CancelAt() override { SetUiHooks(nullptr); }
    void PumpMessages() override {
        if (++mCount == mAt)
            mProgress.Cancel();
    }
    int Count() const { return mCount; }

private:
    Progress &mProgress;
    int mAt;
    int mCount = 0;
};

} // namespace

TEST(DoFormat, WriterPutsLinesBackTogether) {
    struct Row {
        std::string name;
        std::vector<WriterLine> lines;
        std::string output;
    };
    const std::vector<Row> rows = {
        {"number over wider indentation", {{"    x = 1", "", "10"}}, "10  x = 1\r\n"},
        {"number before unindented code", {{"x = 1", "", "10"}}, "10 x = 1\r\n"},
        // Removing line numbers is the structure pass's work: a number left
        // on a line is one that must stay.
        {"a line without a number", {{"    x = 1", "", ""}}, "    x = 1\r\n"},
        {"number never touches its statement", {{"    x = 1", "", "1000"}}, "1000 x = 1\r\n"},
        {"number as wide as the indentation", {{"  x = 1", "", "10"}}, "10 x = 1\r\n"},
        {"number on a blank line", {{"   ", "' c", "10"}}, "10 ' c\r\n"},
        {"label whose chain was cut", {{"L1", "", "", false, false, skLabel}}, "L1:\r\n"},
        {"chained statements",
         {{"a = 1", "", "", true}, {" b = 2", "", "", false, true}},
         "a = 1: b = 2\r\n"},
        {"label chained to its statement",
         {{"E", "", "", true, false, skLabel}, {" Resume Next", "", "", false, true}},
         "E: Resume Next\r\n"},
        {"deleted line writes nothing",
         {{"a"}, {"b", "", "", false, false, skNone, true}, {"c"}},
         "a\r\nc\r\n"},
        {"continuations restored",
         {{"x = a +\r\n    b", "' c\r\nd"}},
         "x = a + _\r\n    b' c _\r\nd\r\n"},
        {"a line break across code and comment", {{"x = a\r", "\n' c"}}, "x = a _\r\n' c\r\n"},
        {"chain never glues the next line on",
         {{"    x = 1", "", "", true},
          {" ", "' c", "", false, true, skNone, true},
          {"L1", "", "", false, false, skLabel},
          {"    y = 2"}},
         "    x = 1\r\nL1:\r\n    y = 2\r\n"},
        {"chain onto a line that is not chained",
         {{"x = 1", "", "", true}, {"y = 2"}},
         "x = 1\r\ny = 2\r\n"},
        {"empty list", {}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.output, Write(row.lines));
    }
}

// The passes measure a numbered line with the same placement the writer uses:
// the room they count for the number is what the writer adds to the Text.
TEST(DoFormat, WriterAndPassesPlaceLineNumbersAlike) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"10", "x = 1"},     {"10", "    x = 1"}, {"10", "  x = 1"}, {"10", "   x = 1"},
        {"1000", "  x = 1"}, {"10", ""},          {"10", " "},       {"100", "     "},
    };
    for (const auto &[number, text] : rows) {
        SCOPED_TRACE(number + "|" + text);
        FormatLines lines;
        FormatLine &line = lines.Add();
        line.LineNumber = number;
        line.Text = text;
        std::string written = Write({{text, "", number}});
        EXPECT_EQ(written.size() - 2, text.size() + static_cast<std::size_t>(NumberRoom(line)));
        EXPECT_EQ(0u, written.find(number));
    }
}

TEST(DoFormat, ProgressNotifiesEveryHundredthTick) {
    Progress progress;
    PumpCounter pumps;
    FormatOptions options;
    options.Reset();
    PassProgress passProgress(progress, options);
    FormatLines lines;
    for (int i = 0; i < 250; ++i)
        lines.Add();
    progress.Start();
    passProgress.UpdateProgressTotal(lines);
    EXPECT_EQ(7 * 250, progress.SubTotal());
    for (int i = 0; i < 250; ++i)
        passProgress.TickProgress();
    pumps.Remove();
    EXPECT_EQ(3, pumps.Count) << "Notify at ticks 0, 100 and 200, each letting events run once";
    EXPECT_EQ(200, progress.SubValue());
}

// A sweep whose options leave the lines alone passes over them at once, and
// still ticks once per line: the counter ends on the total, with or without
// a reporter, and the reporter hears of the same hundredths.
TEST(DoFormat, SweepsPassedOverTickAsWalks) {
    Progress progress;
    PumpCounter pumps;
    FormatOptions options;
    options.Reset();
    std::string source;
    for (int i = 0; i < 120; ++i)
        source += "x = 1 ' a comment\r\n";
    PassProgress reported(progress, options);
    progress.Start();
    DoFormat::FormatText(source, options, reported);
    pumps.Remove();
    std::int32_t total = progress.SubTotal();
    progress.DoStop();
    EXPECT_EQ(7 * 120, total);
    EXPECT_EQ(total, reported.Counter());
    EXPECT_EQ((total + 99) / 100, pumps.Count) << "one pump per hundredth tick";

    PassProgress silent;
    DoFormat::FormatText(source, options, silent);
    EXPECT_EQ(reported.Counter(), silent.Counter());
    silent.TickProgress(0);
    silent.TickProgress(-5);
    EXPECT_EQ(reported.Counter(), silent.Counter());
}

// The total counts one sweep for each walk the run makes, whatever options
// switch passes on or off, and the ticks of the walks end exactly on it.
TEST(DoFormat, ProgressTotalsFollowThePassesThatRun) {
    struct Row {
        std::string name;
        OptionChanges options;
        std::int32_t sweeps;
    };
    const std::vector<Row> rows = {
        {"defaults", {}, 7},
        {"everything off",
         [](FormatOptions &o) {
             o.Indent(false);
             o.CommentsInline(ciIgnore);
             o.CommentsSingle(csIgnore);
         },
         6},
        {"splitting constants", [](FormatOptions &o) { o.SplitConst(true); }, 8},
        {"splitting both kinds",
         [](FormatOptions &o) {
             o.SplitDim(true);
             o.SplitConst(true);
         },
         8},
        {"single-line If and the blank-line limit",
         [](FormatOptions &o) {
             o.SimpleIf(true);
             o.BlankLineLimit(true);
         },
         9},
        {"every walk",
         [](FormatOptions &o) {
             o.SplitDim(true);
             o.SimpleIf(true);
             o.BlankLineLimit(true);
             o.ContinuationAdd(true);
             for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
                 o.InsertBlankLine(i, true);
             o.FixTypeDeclarations(true);
         },
         11},
    };
    // Lines that no option adds to or takes from: every sweep ticks each once.
    std::string source;
    for (int i = 0; i < 150; ++i)
        source += "x = 1\r\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FormatOptions options = TestSupport::OptionsWith({row.options});
        EXPECT_EQ(row.sweeps, DoFormat::CountSweeps(options));
        Progress progress;
        PassProgress passProgress(progress, options);
        DoFormat::FormatText(source, options, passProgress);
        EXPECT_EQ(row.sweeps * 150, progress.SubTotal());
        EXPECT_EQ(progress.SubTotal(), passProgress.Counter());
    }
}

// Many continued physical lines make few logical lines: when the first pass
// counts the total again from the logical lines, the counter moves with it,
// below zero, and the ticks still notify at its multiples of 100.
TEST(DoFormat, ProgressCounterMovesWithTheTotal) {
    Progress progress;
    PumpCounter pumps;
    FormatOptions options;
    options.Reset();
    PassProgress passProgress(progress, options);
    progress.Start();
    FormatLines lines;
    passProgress.RawCount(1000);
    passProgress.UpdateProgressTotal(lines);
    EXPECT_EQ(7 * 1000, progress.SubTotal());
    for (int i = 0; i < 10; ++i) {
        lines.Add();
        passProgress.TickProgress();
    }
    pumps.Count = 0;
    passProgress.UpdateProgressTotal(lines);
    EXPECT_EQ(7 * 10, progress.SubTotal());
    EXPECT_EQ(10 + 7 * 10 - 7 * 1000, passProgress.Counter());
    for (int i = 0; i <= 20; ++i)
        passProgress.TickProgress();
    pumps.Remove();
    EXPECT_EQ(1, pumps.Count) << "one notification, at -6900";
    progress.DoStop();
}

TEST(DoFormat, InPlaceRunKeepsABackupAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string source = dir / "Module1.bas";
    WriteAll(source, Messy);
    ::chmod(source.c_str(), 0640);
    WriteAll(dir / "Module1bak.bas", "an older backup");
    ::chmod((dir / "Module1bak.bas").c_str(), 0444);
    Engine run;
    EXPECT_EQ(source, run.engine.Process(source, ""));
    EXPECT_EQ(Tidy, ReadAll(source));
    EXPECT_EQ(Messy, ReadAll(dir / "Module1bak.bas"));
    EXPECT_EQ((std::set<std::string>{"Module1.bas", "Module1bak.bas"}), Listing(dir.Path()));
    struct stat status {};
    ::stat(source.c_str(), &status);
    EXPECT_EQ(0640u, status.st_mode & 07777);
}

// Temporary names that live replacements hold are passed over and left
// alone; what a stopped run left is cleared, files of other names are not.
TEST(DoFormat, InPlaceRunPassesOverTakenTemporaryNamesAndClearsStaleOnes) {
    TempDir dir;
    std::string source = dir / "Module1.bas";
    WriteAll(source, Messy);
    WriteAll(dir / "other.txt", "other");
    Kelo::FileReplacement first(dir / "other.txt");
    Kelo::FileReplacement second(dir / "other.txt");
    first.Write("someone else's");
    WriteAll(dir / "~svk3.tmp", "left by a stopped run");
    for (const char *name : {"~svk.tmp", "~svkA.tmp", "~svk4.tmp.keep", "svk5.tmp"})
        WriteAll(dir / name, "not ours");
    fs::create_symlink("other.txt", dir.Path() / "~svk6.tmp");
    Engine run;
    run.engine.Process(source, "");
    EXPECT_EQ(Tidy, ReadAll(source));
    EXPECT_EQ(Messy, ReadAll(dir / "Module1bak.bas"));
    EXPECT_EQ((std::set<std::string>{"Module1.bas", "Module1bak.bas", "other.txt", "~svk1.tmp",
                                     "~svk2.tmp", "~svk.tmp", "~svkA.tmp", "~svk4.tmp.keep",
                                     "svk5.tmp", "~svk6.tmp"}),
              Listing(dir.Path()));
    first.Commit();
    EXPECT_EQ("someone else's", ReadAll(dir / "other.txt"));
}

TEST(DoFormat, InPlaceRunWithoutBackup) {
    TempDir dir;
    std::string source = dir / "Form1.frm";
    WriteAll(source, Messy);
    Engine run;
    run.Options().Backup(false);
    run.engine.Process(source, "");
    EXPECT_EQ(Tidy, ReadAll(source));
    EXPECT_EQ((std::set<std::string>{"Form1.frm"}), Listing(dir.Path()));
}

// An in-place result past the size limit the project opens files up to is
// not written: the source keeps its bytes and gets no backup. A result of
// exactly the limit is written.
TEST(DoFormat, AnInPlaceResultPastTheSizeLimitIsNotWritten) {
    // Each body line gains its indent, so the module grows by a third; a
    // comment of some length makes up the rest to the limit.
    std::string body;
    for (std::size_t line = 0; line < (MaxFileSize - 100) / 11; ++line)
        body += "x = 1\r\n";
    const auto module = [&](std::size_t comment) {
        return "' " + std::string(comment, 'c') + "\r\nSub A()\r\n" + body + "End Sub\r\n";
    };
    Engine run;
    PassProgress none;
    const std::size_t grown = DoFormat::FormatText(module(0), run.Options(), none).size();
    ASSERT_LT(grown, MaxFileSize);
    ASSERT_LT(MaxFileSize - grown, 120u);
    const std::size_t fits = MaxFileSize - grown;

    TempDir dir;
    const std::string atLimit = dir / "AtLimit.bas";
    WriteAll(atLimit, module(fits));
    run.engine.Process(atLimit, "");
    EXPECT_EQ(fs::file_size(atLimit), MaxFileSize);

    const std::string pastLimit = dir / "PastLimit.bas";
    const std::string source = module(fits + 1);
    WriteAll(pastLimit, source);
    const Kelo::ErrorInfo error = TestSupport::ErrorOf([&] { run.engine.Process(pastLimit, ""); });
    EXPECT_EQ(error.Number, errResultTooLarge);
    EXPECT_NE(error.Description.find(pastLimit + " would be larger than the 1,048,576-byte limit"),
              std::string::npos)
        << error.Description;
    EXPECT_EQ(source, ReadAll(pastLimit));
    EXPECT_EQ((std::set<std::string>{"AtLimit.bas", "AtLimitbak.bas", "PastLimit.bas"}),
              Listing(dir.Path()));
}

TEST(DoFormat, OutputFileIsReplacedAndTheSourceLeftAlone) {
    TempDir dir;
    std::string source = dir / "Class1.cls";
    std::string out = dir / "out.tmp";
    WriteAll(source, Messy);
    WriteAll(out, std::string(500, 'z'));
    Engine run;
    EXPECT_EQ(out, run.engine.Process(source, out));
    EXPECT_EQ(Messy, ReadAll(source));
    EXPECT_EQ(Tidy, ReadAll(out));
    EXPECT_EQ((std::set<std::string>{"Class1.cls", "out.tmp"}), Listing(dir.Path()));
}

TEST(DoFormat, FilesOfOtherShapes) {
    struct Row {
        std::string name;
        std::string input;
        std::string output;
        bool addOptionExplicit = false;
    };
    const std::vector<Row> rows = {
        {"empty file", "", ""},
        {"empty file gets Option Explicit", "", "Option Explicit\r\n", true},
        {"last line without line end", "x = 1", "x = 1\r\n"},
        {"lone LF and CR line ends", "a\nb\rc\r\n", "a\nb\rc\r\n"},
        {"a UTF-8 mark", "\xEF\xBB\xBFx = 1\r\n", "\xEF\xBB\xBFOption Explicit\r\nx = 1\r\n", true},
        {"a continuation on the last line", "x = 1 _", "x = 1 _\r\n"},
        {"empty lines", "\r\n\r\nx\r\n\r\n", "\r\n\r\nx\r\n\r\n"},
        {"control and high bytes", "s = \"\x01\x7F\x80\xFF\"\r\n", "s = \"\x01\x7F\x80\xFF\"\r\n"},
        {"CR line ends only", "a\rb\rc\r", "a\rb\rc\r"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        std::string source = dir / "M.bas";
        WriteAll(source, row.input);
        Engine run;
        run.Options().AddOptionExplicit(row.addOptionExplicit);
        run.engine.Process(source, "");
        EXPECT_EQ(row.output, ReadAll(source));
    }
}

// A Shift-JIS module: trail bytes that alone would be "\", "E" or "_"
// (in \x95\x5C, \x90\xA2\x8A\x45, \x83\x5F) stay inside their characters. A
// literal ending in one still ends at its quote (the stray ":" after it
// goes), a comment ending in one continues no line, and the file is never
// transcoded.
TEST(DoFormat, DoubleByteCharactersPassThroughWhole) {
    TempDir dir;
    std::string source = dir / "M.bas";
    WriteAll(source, "Sub \x88\xA5\x8E\x41()\r\n"
                     "x = \"\x95\x5C\x8E\xA6\x83\x5C\":\r\n"
                     "y = 1 ' \x90\xA2\x8A\x45\r\n"
                     "' \x95\x5C \x83\x5F\r\n"
                     "z = 2\r\n"
                     "End Sub\r\n");
    Engine run;
    run.Options().Backup(false);
    run.engine.Process(source, "");
    EXPECT_EQ("Sub \x88\xA5\x8E\x41()\r\n"
              "    x = \"\x95\x5C\x8E\xA6\x83\x5C\"\r\n"
              "    y = 1 ' \x90\xA2\x8A\x45\r\n"
              "    ' \x95\x5C \x83\x5F\r\n"
              "    z = 2\r\n"
              "End Sub\r\n",
              ReadAll(source));
}

TEST(DoFormat, RelativeNamesAndLinksAreFormattedWhereTheFileIs) {
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    std::string real = dir / "real/M.bas";
    WriteAll(real, Messy);
    WriteAll(dir / "real/N.bas", Messy);
    fs::create_symlink(real, dir.Path() / "link.bas");
    Engine run;
    run.Options().Backup(false);
    {
        WorkingFolder here(dir.Path());
        run.engine.Process("link.bas", "");
    }
    {
        WorkingFolder here(dir.Path() / "real");
        run.engine.Process("N.bas", "");
    }
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.bas"));
    EXPECT_EQ(Tidy, ReadAll(real));
    EXPECT_EQ(Tidy, ReadAll(dir / "real/N.bas"));
    EXPECT_EQ((std::set<std::string>{"M.bas", "N.bas"}), Listing(dir.Path() / "real"));

    // An output file named through a link is written where the link points.
    WriteAll(dir / "real/out.txt", "old");
    fs::create_symlink(dir.Path() / "real/out.txt", dir.Path() / "out-link.txt");
    WriteAll(dir / "O.bas", Messy);
    run.engine.Process(dir / "O.bas", dir / "out-link.txt");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "out-link.txt"));
    EXPECT_EQ(Tidy, ReadAll(dir / "real/out.txt"));
    EXPECT_EQ(Messy, ReadAll(dir / "O.bas"));
}

// Every refusal and failure leaves the folder exactly as it was.
TEST(DoFormat, FailuresLeaveTheSourceAndItsFolderAsTheyWere) {
    struct Row {
        std::string name;
        std::function<void(FormatOptions &, const std::string &source)> setUp;
        int error;
        std::string content = Messy;
        bool outName = false;
        std::set<std::string> left = {"M.bas"};
    };
    const std::vector<Row> rows = {
        {"backup without a name", [](FormatOptions &o, const std::string &) { o.BackupSuffix(""); },
         errBackupSameName},
        {"read-only source",
         [](FormatOptions &, const std::string &source) { ::chmod(source.c_str(), 0444); },
         Kelo::errPermissionDenied},
        {"read-only source without backup",
         [](FormatOptions &o, const std::string &source) {
             o.Backup(false);
             ::chmod(source.c_str(), 0444);
         },
         Kelo::errPermissionDenied},
        // UTF-16 text, with either mark or none, is no source to rewrite.
        {"UTF-16 little-endian", [](FormatOptions &, const std::string &) {}, errUtf16Source,
         std::string("\xFF\xFEx\0 \0=\0 \0"
                     "1\0\r\0\n\0",
                     16)},
        {"UTF-16 big-endian", [](FormatOptions &, const std::string &) {}, errUtf16Source,
         std::string("\xFE\xFF\0x\0 \0=\0 \0"
                     "1\0\r\0\n",
                     16)},
        {"UTF-16 without a mark", [](FormatOptions &, const std::string &) {}, errUtf16Source,
         std::string("S\0u\0b\0 \0"
                     "A\0(\0)\0\r\0\n\0",
                     18)},
        // A NUL anywhere marks data, not module text, however much of it
        // looks like code.
        {"NUL at the start", [](FormatOptions &, const std::string &) {}, errNulSource,
         std::string("\0Sub A()\r\nx = 1\r\nEnd Sub\r\n", 26)},
        {"NUL in the middle", [](FormatOptions &, const std::string &) {}, errNulSource,
         std::string("Sub A()\r\nx = 1\0\tz\r\nEnd Sub\r\n", 28)},
        {"NUL at the end", [](FormatOptions &, const std::string &) {}, errNulSource,
         std::string("Sub A()\r\nx = 1\r\nEnd Sub\r\n\0", 26)},
        // A backup is never asked for in another folder.
        {"backup into a missing folder",
         [](FormatOptions &o, const std::string &) { o.BackupPrefix("missing/"); },
         errBackupNameFolder},
        // The backup cannot go in under its name.
        {"backup name taken by a folder",
         [](FormatOptions &, const std::string &source) {
             fs::create_directory(fs::path(source).parent_path() / "Mbak.bas");
         },
         Kelo::errPathAccess,
         Messy,
         false,
         {"M.bas", "Mbak.bas"}},
        {"output into a missing folder", [](FormatOptions &, const std::string &) {},
         Kelo::errFileNotFound, Messy, true},
        // Other spellings of the source's own name, and a second link to it:
        // no prefix with a folder in it is taken.
        {"backup prefix ./", [](FormatOptions &o, const std::string &) { o.BackupPrefix("./"); },
         errBackupNameFolder},
        {"backup prefix /", [](FormatOptions &o, const std::string &) { o.BackupPrefix("/"); },
         errBackupNameFolder},
        {"backup prefix .//", [](FormatOptions &o, const std::string &) { o.BackupPrefix(".//"); },
         errBackupNameFolder},
        {"backup prefix ../ and the folder's own name",
         [](FormatOptions &o, const std::string &source) {
             o.BackupPrefix("../" + fs::path(source).parent_path().filename().string() + "/");
         },
         errBackupNameFolder},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        std::string source = dir / "M.bas";
        WriteAll(source, row.content);
        Engine run;
        std::string out = row.outName ? dir / "missing/out.bas" : "";
        EXPECT_EQ(row.error, ErrorNumber([&] {
                      row.setUp(run.Options(), source);
                      run.engine.Process(source, out);
                  }));
        EXPECT_EQ(row.content, ReadAll(source));
        EXPECT_EQ(row.left, Listing(dir.Path()));
    }
}

TEST(DoFormat, MissingSourceCreatesNothing) {
    TempDir dir;
    Engine run;
    EXPECT_EQ(Kelo::errFileNotFound,
              ErrorNumber([&] { run.engine.Process(dir / "none.bas", dir / "out.bas"); }));
    EXPECT_EQ(Kelo::errFileNotFound,
              ErrorNumber([&] { run.engine.Process(dir / "none.bas", ""); }));
    EXPECT_TRUE(Listing(dir.Path()).empty());
}

TEST(DoFormat, TheProjectHandsItsOptionsDown) {
    TempDir dir;
    WriteAll(dir / "M.bas", "Sub A()\r\nx = 1\r\nEnd Sub\r\n");
    auto project = std::make_shared<Project>();
    project->Init();
    project->FormatOptions().IndentSize(2);
    Progress progress;
    project->RunFormat(dir / "M.bas", "", progress);
    EXPECT_EQ("Sub A()\r\n  x = 1\r\nEnd Sub\r\n", ReadAll(dir / "M.bas"));
}

TEST(DoFormat, LongFilesStartTheirOwnProgressRun) {
    for (int count : {500, 501}) {
        SCOPED_TRACE(count);
        TempDir dir;
        WriteAll(dir / "M.bas", ManyLines(count));
        Progress progress;
        int starts = 0;
        int stops = 0;
        progress.OnStart = [&] { ++starts; };
        progress.OnStop = [&](bool &) { ++stops; };
        Engine run;
        run.engine.Process(dir / "M.bas", "", progress);
        EXPECT_EQ(count > 500 ? 1 : 0, starts);
        EXPECT_EQ(starts, stops);
        EXPECT_FALSE(progress.Running());
    }
}

TEST(DoFormat, ARunningProgressIsOnlyFedTicks) {
    TempDir dir;
    WriteAll(dir / "M.bas", ManyLines(600));
    Progress progress;
    progress.SubTotal(12345);
    progress.Start();
    int stops = 0;
    progress.OnStop = [&](bool &) { ++stops; };
    Engine run;
    run.engine.Process(dir / "M.bas", "", progress);
    EXPECT_TRUE(progress.Running());
    EXPECT_EQ(0, stops);
    EXPECT_EQ(7 * 600, progress.SubTotal()) << "seven sweeps with the default options";
    progress.DoStop();
}

void CancelEveryTick(const std::string &content) {
    SCOPED_TRACE(content.size());
    int pumps = 0;
    {
        TempDir dir;
        WriteAll(dir / "M.bas", content);
        Progress progress;
        CancelAt counter(progress, -1);
        Engine run;
        run.engine.Process(dir / "M.bas", "", progress);
        pumps = counter.Count();
    }
    ASSERT_GT(pumps, 10);
    for (int at = 1; at <= pumps; ++at) {
        SCOPED_TRACE(at);
        TempDir dir;
        WriteAll(dir / "M.bas", content);
        Progress progress;
        CancelAt cancel(progress, at);
        Engine run;
        int error = ErrorNumber([&] { run.engine.Process(dir / "M.bas", "", progress); });
        if (error == 0) {
            // A cancel during the last notification of the writer comes too
            // late to be noticed; the run then completes.
            EXPECT_EQ(pumps, at);
            continue;
        }
        EXPECT_EQ(errOperationAborted, error);
        EXPECT_FALSE(progress.Running());
        EXPECT_EQ(content, ReadAll(dir / "M.bas"));
        EXPECT_EQ((std::set<std::string>{"M.bas"}), Listing(dir.Path()));
    }
}

// Also in a file long enough to go by sections, where the ticks come as each
// section is written.
TEST(DoFormat, CancelAtAnyTickLeavesTheSourceAsItWas) {
    for (const std::string &content : {ManyLines(700), Procedures(600)}) {
        CancelEveryTick(content);
    }
}

// The output keeps the line end the file uses, on the lines the passes add or
// split as well; a file without one gets CR LF. Each row is run with every
// line end, and the output formatted again stays as it is.
TEST(DoFormat, LinesEndAsTheFileDoes) {
    struct Row {
        std::string name;
        OptionChanges options;
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"lines as they are", {}, {"x = 1", "y = 2"}, {"x = 1", "y = 2"}},
        {"statements split at \":\"",
         [](FormatOptions &o) { o.SplitStatement(true); },
         {"a = 1: b = 2"},
         {"a = 1", "b = 2"}},
        {"declarations split",
         [](FormatOptions &o) { o.SplitDim(true); },
         {"Dim a, b"},
         {"Dim a", "Dim b"}},
        {"single-line If expanded",
         [](FormatOptions &o) { o.SimpleIf(true); },
         {"If a Then b = 1"},
         {"If a Then", "    b = 1", "End If"}},
        {"Option Explicit added",
         [](FormatOptions &o) { o.AddOptionExplicit(true); },
         {"x = 1"},
         {"Option Explicit", "x = 1"}},
        {"blank line inserted",
         [](FormatOptions &o) { o.InsertBlankLine(3, true); },
         {"Sub A()", "End Sub", "x = 1"},
         {"Sub A()", "End Sub", "", "x = 1"}},
        {"continuation kept", {}, {"x = 1 + _", "    2"}, {"x = 1 + _", "    2"}},
        {"long line continued",
         [](FormatOptions &o) {
             o.ContinuationAdd(true);
             o.ContinuationSize(20);
         },
         {"x = aaaa + bbbb + cccc + dddd"},
         {}},
    };
    const std::pair<const char *, std::string> ends[] = {
        {"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const FormatOptions options = OptionsWith({row.options});
        PassProgress progress;
        // The CR LF result is the reference: the row's lines where it gives
        // them, and the text with each line end in its place.
        const std::string reference = DoFormat::FormatText(JoinLines(row.input), options, progress);
        if (!row.expected.empty()) {
            EXPECT_EQ(SplitOutput(reference), row.expected);
        }
        EXPECT_GT(SplitOutput(reference).size(), 0u);
        for (const auto &[endName, end] : ends) {
            SCOPED_TRACE(endName);
            std::string input;
            for (const std::string &line : row.input)
                input += line + end;
            const std::string output = DoFormat::FormatText(input, options, progress);
            EXPECT_EQ(output, Replace(reference, "\r\n", end));
            EXPECT_EQ(DoFormat::FormatText(output, options, progress), output);
        }
        // A file of one line without a line end is written with CR LF.
        if (row.input.size() == 1) {
            EXPECT_EQ(DoFormat::FormatText(row.input.front(), options, progress), reference);
        }
    }
}

// Each line keeps the end it has in the file, a CR before a CR LF included;
// the lines a pass adds get the end most lines have. A UTF-8 mark stays in
// front and the file behind it reads as if it were not there: the header of
// a class is recognised and Option Explicit goes after it. A continuation on
// the last line ends with the file. The output formatted again stays as it is.
TEST(DoFormat, EachLineKeepsItsEndAndTheMarkStaysInFront) {
    const OptionChanges explicitOn = [](FormatOptions &o) { o.AddOptionExplicit(true); };
    const std::string mark = "\xEF\xBB\xBF";
    const std::string classHeader = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n"
                                    "END\r\nAttribute VB_Name = \"C\"\r\n";
    struct Row {
        std::string name;
        OptionChanges options;
        std::string input;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"mixed ends", {}, "Sub A()\r\nx = 1\nEnd Sub\r", "Sub A()\r\n    x = 1\nEnd Sub\r"},
        {"a stray CR on the first line",
         {},
         "Sub X()\r\r\nx = 1\r\nEnd Sub\r\n",
         "Sub X()\r\r\n    x = 1\r\nEnd Sub\r\n"},
        {"an added line takes the usual end", explicitOn, "x = 1\ny = 2\r\nz = 3\r\n",
         "Option Explicit\r\nx = 1\ny = 2\r\nz = 3\r\n"},
        {"the parts of a continued line",
         {},
         "Sub A()\nx = 1 + _\r\n2 + _\n3\rEnd Sub\n",
         "Sub A()\n    x = 1 + _\r\n2 + _\n3\rEnd Sub\n"},
        {"a blank line added after a line ending in CR",
         [](FormatOptions &o) { o.InsertBlankLine(3, true); }, "Sub A()\r\nEnd Sub\rx = 1\r\n",
         "Sub A()\r\nEnd Sub\r\rx = 1\r\n"},
        {"statements split", [](FormatOptions &o) { o.SplitStatement(true); },
         "a = 1: b = 2\nc = 3\r\nd = 4\r\n", "a = 1\r\nb = 2\nc = 3\r\nd = 4\r\n"},
        {"a mark before a class", explicitOn,
         mark + classHeader + "Sub A()\r\nx = 1\r\nEnd Sub\r\n",
         mark + classHeader + "Option Explicit\r\nSub A()\r\n    x = 1\r\nEnd Sub\r\n"},
        {"a mark before a form's header",
         {},
         mark + "VERSION 5.00\r\nBegin VB.Form F\r\n   Caption = \"F\"\r\nEnd\r\n",
         mark + "VERSION 5.00\r\nBegin VB.Form F\r\n   Caption = \"F\"\r\nEnd\r\n"},
        {"a mark before code", explicitOn, mark + "x = 1\n", mark + "Option Explicit\nx = 1\n"},
        {"a mark alone", {}, mark, mark},
        {"a continuation on the last line", {}, "Sub A()\r\nx = 1 _", "Sub A()\r\n    x = 1 _\r\n"},
        {"a continued comment on the last line",
         [](FormatOptions &o) { o.Continuation(cmCombine); }, "x = 1 _\r\n  + 2 ' a _\r\n",
         "x = 1 + 2 ' a _\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const FormatOptions options = OptionsWith({row.options});
        PassProgress progress;
        const std::string output = DoFormat::FormatText(row.input, options, progress);
        EXPECT_EQ(testing::PrintToString(row.expected), testing::PrintToString(output));
        EXPECT_EQ(output, DoFormat::FormatText(output, options, progress));
    }
}

namespace {

bool SameFile(const std::string &a, const std::string &b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

} // namespace

// A backup name that a stopped run left as a second name of the source is
// no reason to refuse the file: the run formats it and the original bytes
// stay under the backup name as a file of their own.
// Another run's clean-up of what stopped runs left, coming between any two
// steps of a run, with or without a backup, takes none of its temporary
// files: the run succeeds. So also on a disk that cannot exchange names,
// where the old file waits under a second name of its own.
TEST(DoFormat, AnotherRunsCleanUpAtAnyStepTakesNoLiveTemporaryFile) {
    TempDir fuse;
    const TestSupport::FuseMount mount(fuse);
    for (const bool onFuse : {false, true})
        for (const bool backup : {false, true}) {
            if (onFuse && !mount.Mounted())
                GTEST_SKIP() << "not tried on FUSE: needs " << mount.Missing();
            SCOPED_TRACE(std::string(onFuse ? "on bindfs, " : "") +
                         (backup ? "with a backup" : "without a backup"));
            TempDir local;
            const fs::path folder = onFuse ? mount.Path() : local.Path();
            const std::string source = folder / "M.bas";
            WriteAll(source, Messy);
            Engine run;
            run.Options().Backup(backup);
            // Every file there counts as older than the other run.
            const struct timespec later { std::time(nullptr) + 3600, 0 };
            int steps = 0;
            Kelo::SetFileOperationHook([&] {
                ++steps;
                Kelo::RemoveStaleTempFiles(folder.string(), later);
            });
            const Kelo::ErrorInfo error =
                TestSupport::ErrorOf([&] { run.engine.Process(source, ""); });
            Kelo::SetFileOperationHook({});
            EXPECT_EQ(error.Number, 0) << error.Description;
            EXPECT_GT(steps, 3);
            EXPECT_EQ(Tidy, ReadAll(source));
            if (backup) {
                EXPECT_EQ(Messy, ReadAll(folder / "Mbak.bas"));
            }
            EXPECT_EQ(Listing(folder).size(), backup ? 2u : 1u);
            fs::remove(source);
            fs::remove(folder / "Mbak.bas");
        }
}

TEST(DoFormat, ABackupLeftAsASecondNameOfTheSourceBecomesAFileOfItsOwn) {
    TempDir dir;
    const std::string source = dir / "M.bas";
    WriteAll(source, Messy);
    fs::create_hard_link(source, dir.Path() / "Mbak.bas");
    Engine run;
    run.engine.Process(source, "");
    EXPECT_EQ(Tidy, ReadAll(source));
    EXPECT_EQ(Messy, ReadAll(dir / "Mbak.bas"));
    EXPECT_FALSE(SameFile(source, dir / "Mbak.bas"));
    EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
}

// A write that fails (a full disk, a file-size limit) leaves the source as
// it was, its older backup too, and no second name of it behind; the next run
// formats the file.
TEST(DoFormat, AFailedWriteKeepsTheOlderBackup) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string source = dir / "M.bas";
    std::string big;
    while (big.size() < 64 * 1024)
        big += "x = 1: y = 2\r\n";
    WriteAll(source, big);
    WriteAll(dir / "Mbak.bas", "an older backup");
    const pid_t child = ::fork();
    if (child == 0) {
        // The new text cannot be written: files may not grow past 8 KB.
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {8 * 1024, 8 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Engine run;
        run.Options().SplitStatement(true);
        ::_exit(ErrorNumber([&] { run.engine.Process(source, ""); }) != 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not fail";
    EXPECT_EQ(big, ReadAll(source));
    EXPECT_EQ("an older backup", ReadAll(dir / "Mbak.bas"));
    EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));

    Engine again;
    again.Options().SplitStatement(true);
    again.engine.Process(source, "");
    EXPECT_EQ(big, ReadAll(dir / "Mbak.bas"));
    EXPECT_FALSE(SameFile(source, dir / "Mbak.bas"));
}

namespace {

// Acts once, at a run's stepth file operation, when the source still holds
// before then (the new file is not in place yet); acted tells whether it did.
void ActAtStep(int step, const std::string &source, const std::string &before, bool &acted,
               std::function<void()> act) {
    acted = false;
    Kelo::SetFileOperationHook([=, &acted, steps = 0]() mutable {
        if (++steps == step && ReadAll(source) == before) {
            acted = true;
            act();
        }
    });
}

struct HookReset {
    ~HookReset() { Kelo::SetFileOperationHook({}); }
};

} // namespace

// A failure at any step before the new file is in place (a failing write,
// flush, link or rename) leaves the source, its older backup and the folder
// as they were.
TEST(DoFormat, AFailureAtAnyStepKeepsTheSourceAndTheOlderBackup) {
    HookReset reset;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("failing at step " + std::to_string(step));
        TempDir dir{TempDir::OnBuildDisk{}};
        const std::string source = dir / "M.bas";
        WriteAll(source, Messy);
        WriteAll(dir / "Mbak.bas", "an older backup");
        Engine run;
        bool failed = false;
        ActAtStep(step, source, Messy, failed, [] { throw std::runtime_error("the disk failed"); });
        const int error = ErrorNumber([&] { run.engine.Process(source, ""); });
        Kelo::SetFileOperationHook({});
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
        if (!failed) {
            EXPECT_EQ(0, error);
            EXPECT_EQ(Tidy, ReadAll(source));
            EXPECT_EQ(Messy, ReadAll(dir / "Mbak.bas"));
            EXPECT_GT(step, 3);
            break;
        }
        EXPECT_NE(0, error);
        EXPECT_EQ(Messy, ReadAll(source));
        EXPECT_EQ("an older backup", ReadAll(dir / "Mbak.bas"));
    }
}

// Another program saving the file at any moment between the run's read and
// its replacement, by a new file under the name or by writing into it: the
// run leaves the saved text and the older backup as they are and says so.
TEST(DoFormat, AnEditDuringTheRunIsKept) {
    HookReset reset;
    const std::string saved = "x = \"saved by an editor\"\r\n";
    for (const bool byRename : {true, false}) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE((byRename ? "saved by rename at step " : "written in at step ") +
                         std::to_string(step));
            TempDir dir{TempDir::OnBuildDisk{}};
            const std::string source = dir / "M.bas";
            WriteAll(source, Messy);
            WriteAll(dir / "Mbak.bas", "an older backup");
            Engine run;
            bool made = false;
            ActAtStep(step, source, Messy, made, [&] {
                if (byRename) {
                    WriteAll(dir / "M.bas.saving", saved);
                    fs::rename(dir / "M.bas.saving", source);
                } else {
                    WriteAll(source, saved);
                }
            });
            const Kelo::ErrorInfo error =
                TestSupport::ErrorOf([&] { run.engine.Process(source, ""); });
            Kelo::SetFileOperationHook({});
            EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
            if (!made) {
                EXPECT_EQ(0, error.Number) << error.Description;
                EXPECT_GT(step, 3);
                break;
            }
            EXPECT_EQ(errChangedWhileFormatting, error.Number);
            EXPECT_EQ("The file " + source +
                          " was changed while it was being formatted; it is left as it was, and "
                          "so is its backup.",
                      error.Description);
            EXPECT_EQ(saved, ReadAll(source));
            EXPECT_EQ("an older backup", ReadAll(dir / "Mbak.bas"));
        }
    }
}

// A file the options leave as it is keeps its bytes, its number and times,
// and its backup, which may hold the only unformatted original.
TEST(DoFormat, AFileThatDoesNotChangeIsLeftAsItIs) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string source = dir / "M.bas";
    WriteAll(source, Messy);
    Engine run;
    run.engine.Process(source, "");
    ASSERT_EQ(Tidy, ReadAll(source));
    struct stat before {};
    ::stat(source.c_str(), &before);
    for (const bool backup : {true, false}) {
        run.Options().Backup(backup);
        EXPECT_EQ(source, run.engine.Process(source, ""));
        struct stat after {};
        ::stat(source.c_str(), &after);
        EXPECT_EQ(before.st_ino, after.st_ino);
        EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
        EXPECT_EQ(Messy, ReadAll(dir / "Mbak.bas"));
    }
    EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(dir.Path()));
}

// A file that needs no change is nothing to write: one the user may not
// replace (read-only, as a checked-in file often is) is passed over without
// an error, and a messy one still is refused.
TEST(DoFormat, AFileThatNeedsNoChangeIsNoErrorWhereItCouldNotBeReplaced) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string source = dir / "M.bas";
    Engine run;
    run.Options().Backup(false);
    WriteAll(source, Tidy);
    ::chmod(source.c_str(), 0444);
    EXPECT_EQ(source, run.engine.Process(source, ""));
    EXPECT_EQ(Tidy, ReadAll(source));
    ::chmod(source.c_str(), 0644);
    WriteAll(source, Messy);
    ::chmod(source.c_str(), 0444);
    EXPECT_EQ(Kelo::errPermissionDenied,
              TestSupport::ErrorOf([&] { run.engine.Process(source, ""); }).Number);
    EXPECT_EQ(Messy, ReadAll(source));
    EXPECT_EQ((std::set<std::string>{"M.bas"}), Listing(dir.Path()));
}

// A source named through a link is backed up under the one name the backup
// question looks at as well: beside the file, where the run replaces it. A
// file of that name beside the link is not touched.
TEST(DoFormat, ALinksBackupIsTheOneTheQuestionNames) {
    TempDir dir{TempDir::OnBuildDisk{}};
    fs::create_directories(dir.Path() / "real");
    fs::create_directories(dir.Path() / "links");
    WriteAll(dir / "real/M.bas", Messy);
    WriteAll(dir / "real/Mbak.bas", "older beside the file");
    WriteAll(dir / "links/Mbak.bas", "not a backup of it");
    fs::create_symlink(dir.Path() / "real/M.bas", dir.Path() / "links/M.bas");
    Engine run;
    const std::string asked = run.Options().MakeBackupName(dir / "links/M.bas");
    EXPECT_EQ(dir / "real/Mbak.bas", asked);
    run.engine.Process(dir / "links/M.bas", "");
    EXPECT_EQ(Messy, ReadAll(asked));
    EXPECT_EQ(Tidy, ReadAll(dir / "real/M.bas"));
    EXPECT_EQ("not a backup of it", ReadAll(dir / "links/Mbak.bas"));
}

// Whatever prefix or suffix reaches a run, the backup never lands in another
// folder: one that names a folder is refused where it is set, the options
// keep what they held, and the run backs the file up beside it.
TEST(DoFormat, NoBackupIsWrittenOutsideTheSourcesFolder) {
    const struct {
        const char *prefix;
        const char *suffix;
    } rows[] = {{"../other/", ""},
                {"other/", ""},
                {"..\\other\\", ""},
                {"", "/../../other/M"},
                {"/tmp/", ""}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string("prefix ") + row.prefix + " suffix " + row.suffix);
        TempDir dir{TempDir::OnBuildDisk{}};
        const std::string source = dir / "proj/M.bas";
        WriteAll(source, Messy);
        WriteAll(dir / "other/M.bas", "someone else's");
        WriteAll(dir / "proj/other/M.bas", "someone else's");
        Engine run;
        EXPECT_EQ(errBackupNameFolder, TestSupport::ErrorOf([&] {
                                           run.Options().BackupPrefix(row.prefix);
                                           run.Options().BackupSuffix(row.suffix);
                                       }).Number);
        EXPECT_EQ("", run.Options().BackupPrefix());
        EXPECT_EQ("bak", run.Options().BackupSuffix());
        run.engine.Process(source, "");
        EXPECT_EQ(Messy, ReadAll(dir / "proj/Mbak.bas"));
        EXPECT_EQ("someone else's", ReadAll(dir / "other/M.bas"));
        EXPECT_EQ("someone else's", ReadAll(dir / "proj/other/M.bas"));
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas", "other"}),
                  Listing(dir.Path() / "proj"));
    }
}

// A source that is not there says why: a path longer than the system allows,
// links in a loop, a link to nothing; a source name so long that its backup
// name is too long says that of the backup name.
TEST(DoFormat, AMissingSourceOrAnImpossibleBackupNameSaysWhy) {
    TempDir dir{TempDir::OnBuildDisk{}};
    fs::create_symlink("loop.bas", dir.Path() / "loop.bas");
    fs::create_symlink("gone.bas", dir.Path() / "dangling.bas");
    std::string deep = dir.Path().string();
    while (deep.size() <= 4096)
        deep += "/" + std::string(200, 'd');
    const struct {
        std::string path;
        std::string says;
    } rows[] = {{deep + "/M.bas", "longer than the system allows"},
                {dir / "loop.bas", "the links lead round in a loop"},
                {dir / "dangling.bas", "a link to a file that is not there"},
                {dir / "missing.bas", "File not found"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.says);
        Engine run;
        const Kelo::ErrorInfo error =
            TestSupport::ErrorOf([&] { run.engine.Process(row.path, ""); });
        EXPECT_NE(std::string::npos, error.Description.find(row.says)) << error.Description;
    }

    for (const std::size_t length : {250u, 251u, 252u, 255u}) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        const std::string name = std::string(length - 4, 'm') + ".bas";
        const std::string source = dir / name;
        WriteAll(source, Messy);
        Engine run;
        const Kelo::ErrorInfo error = TestSupport::ErrorOf([&] { run.engine.Process(source, ""); });
        const std::string backup = dir / (std::string(length - 4, 'm') + "bak.bas");
        if (length + 3 <= 255) {
            EXPECT_EQ(0, error.Number) << error.Description;
            EXPECT_EQ(Messy, ReadAll(backup));
        } else {
            EXPECT_NE(std::string::npos, error.Description.find("longer than the system allows"))
                << error.Description;
            EXPECT_TRUE(error.Description.ends_with(backup)) << error.Description;
            EXPECT_EQ(Messy, ReadAll(source));
        }
    }
}

// A source another program holds a lock on is reported as in use at once and
// left as it is; the next file is formatted.
TEST(DoFormat, ALockedSourceIsInUseAndTheNextFileIsFormatted) {
    TempDir dir{TempDir::OnBuildDisk{}};
    WriteAll(dir / "A.bas", Messy);
    WriteAll(dir / "B.bas", Messy);
    for (const int lock : {LOCK_EX, LOCK_SH}) {
        SCOPED_TRACE(lock == LOCK_EX ? "exclusive" : "shared");
        const int other = ::open((dir / "A.bas").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(0, ::flock(other, lock));
        Engine run;
        const Kelo::ErrorInfo error =
            TestSupport::ErrorOf([&] { run.engine.Process(dir / "A.bas", ""); });
        ::close(other);
        EXPECT_EQ(errFileInUse, error.Number);
        EXPECT_EQ("The file " + (dir / "A.bas") +
                      " is in use by another program or is being formatted; it is left as it was.",
                  error.Description);
        EXPECT_EQ(Messy, ReadAll(dir / "A.bas"));
    }
    Engine run;
    run.engine.Process(dir / "B.bas", "");
    EXPECT_EQ(Tidy, ReadAll(dir / "B.bas"));
    EXPECT_EQ((std::set<std::string>{"A.bas", "B.bas", "Bbak.bas"}), Listing(dir.Path()));
}

namespace {

// Runs action in a child process as user uid, of group gid and also of the
// group groups, and gives back its exit code. Only root may play another
// user.
int AsUser(uid_t uid, gid_t gid, gid_t group, const std::function<int()> &action) {
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {group};
        if (::setgroups(1, groups) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(99);
        ::_exit(action());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

constexpr uid_t Alice = 2001;
constexpr uid_t Bob = 2002;
constexpr gid_t Developers = 3000;

} // namespace

// Failures name the user's file or folder and what went wrong, never a
// temporary name the run made.
TEST(DoFormat, FailureMessagesNameTheUsersFileOrFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a read-only folder holds nothing back from root: the run plays a user";
    const struct {
        const char *name;
        std::function<void(const TempDir &)> setUp;
        std::string named; // under the folder
        std::string text;
    } rows[] = {
        {"read-only folder", [](const TempDir &dir) { ::chmod(dir.Path().c_str(), 0555); }, "",
         "Permission denied: "},
        {"file-size limit",
         [](const TempDir &) {
             ::signal(SIGXFSZ, SIG_IGN);
             const struct rlimit limit = {16, 16};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         "M.bas", "Path/File access error: "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir{TempDir::OnBuildDisk{}};
        const std::string source = dir / "M.bas";
        WriteAll(source, Messy);
        ::chown(dir.Path().c_str(), Alice, Alice);
        ::chown(source.c_str(), Alice, Alice);
        const std::string expected = row.text + (dir.Path() / row.named).string();
        EXPECT_EQ(0, AsUser(Alice, Alice, Alice, [&] {
                      row.setUp(dir);
                      Engine run;
                      const Kelo::ErrorInfo error =
                          TestSupport::ErrorOf([&] { run.engine.Process(source, ""); });
                      if (error.Description == expected)
                          return 0;
                      fprintf(stderr, "%s\n", error.Description.c_str());
                      return 1;
                  }));
        EXPECT_EQ(Messy, ReadAll(source));
        EXPECT_EQ((std::set<std::string>{"M.bas"}), Listing(dir.Path()));
    }
}

// In a folder the group shares (sticky, new files in its group), a member
// formatting a colleague's file would make it theirs: it is left as it was,
// with no second name of it behind. The owner's own run keeps owner, group
// and mode.
TEST(DoFormat, AColleaguesFileKeepsItsOwnerGroupAndAccess) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "plays two users of one group: runs as root only";
    TempDir dir{TempDir::OnBuildDisk{}};
    const fs::path shared = dir.Path() / "shared";
    fs::create_directories(shared);
    ::chmod(dir.Path().c_str(), 0755);
    ::chown(shared.c_str(), 0, Developers);
    ::chmod(shared.c_str(), 03777);
    const std::string source = shared / "M.bas";
    const std::string backup = shared / "Mbak.bas";
    WriteAll(source, Messy);
    WriteAll(backup, "an older backup");
    for (const std::string &file : {source, backup}) {
        ::chown(file.c_str(), Alice, Developers);
        ::chmod(file.c_str(), 0664);
    }
    const auto format = [&] {
        Engine run;
        return TestSupport::ErrorOf([&] { run.engine.Process(source, ""); }).Number;
    };
    const auto expectKept = [&](const std::string &text) {
        struct stat status {};
        ::stat(source.c_str(), &status);
        EXPECT_EQ(text, ReadAll(source));
        EXPECT_EQ(Alice, status.st_uid);
        EXPECT_EQ(Developers, status.st_gid);
        EXPECT_EQ(0664u, status.st_mode & 07777);
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas"}), Listing(shared));
    };
    EXPECT_EQ(0, AsUser(Bob, Bob, Developers, [&] { return format() == errOwnerNotKept ? 0 : 1; }));
    expectKept(Messy);
    EXPECT_EQ("an older backup", ReadAll(backup));
    // A colleague's older backup the sticky folder keeps the owner from
    // replacing: the run fails and leaves no second name of the file.
    ::chown(backup.c_str(), Bob, Developers);
    EXPECT_EQ(0, AsUser(Alice, Alice, Developers,
                        [&] { return format() == Kelo::errPermissionDenied ? 0 : 1; }));
    expectKept(Messy);
    EXPECT_EQ("an older backup", ReadAll(backup));
    ::chown(backup.c_str(), Alice, Developers);
    EXPECT_EQ(0, AsUser(Alice, Alice, Developers, [&] { return format() == 0 ? 0 : 1; }));
    expectKept(Tidy);
    EXPECT_EQ(Messy, ReadAll(backup));
    // Tidy now, the colleague's file is nothing to write for another member.
    EXPECT_EQ(0, AsUser(Bob, Bob, Developers, [&] { return format() == 0 ? 0 : 1; }));
    expectKept(Tidy);
    EXPECT_EQ(Messy, ReadAll(backup));
}

// A run over many files clears each folder of what stopped runs left once,
// at its first file there: a stale file that turns up in a folder already
// cleared waits for the next run, and a second folder is cleared in turn.
TEST(DoFormat, ARunClearsEachFolderOfStaleFilesOnce) {
    TempDir dir;
    const std::string sub = dir / "sub";
    fs::create_directories(sub);
    const std::string first = dir / "A.bas";
    const std::string second = dir / "B.bas";
    const std::string other = dir / "sub/C.bas";
    for (const std::string &source : {first, second, other})
        WriteAll(source, Messy);
    // Left by a run stopped an hour ago.
    auto leaveStale = [](const std::string &path) {
        WriteAll(path, "a stopped run's text");
        const struct timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0},
                                            {std::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), hourAgo, 0);
    };
    leaveStale(dir / "~svk7.tmp");
    leaveStale(dir / "sub/~svk7.tmp");
    Engine run;
    run.Options().Backup(false);
    {
        Kelo::FolderFlushes flushes;
        run.engine.Process(first, "");
        EXPECT_FALSE(fs::exists(dir / "~svk7.tmp"));
        leaveStale(dir / "~svk8.tmp");
        run.engine.Process(second, "");
        run.engine.Process(other, "");
        flushes.Flush();
    }
    EXPECT_TRUE(fs::exists(dir / "~svk8.tmp"));
    EXPECT_FALSE(fs::exists(dir / "sub/~svk7.tmp"));
    EXPECT_EQ(Tidy, ReadAll(second));
    EXPECT_EQ(Tidy, ReadAll(other));

    // The next run clears it.
    WriteAll(first, Messy);
    run.engine.Process(first, "");
    EXPECT_EQ((std::set<std::string>{"A.bas", "B.bas", "sub"}), Listing(dir.Path()));
}

// On FAT32 and exFAT disks, which hold no modes or owners, a file is
// formatted in place with its backup, and the project is saved there.
TEST(DoFormat, FormatsAndSavesOnDisksWithoutPermissions) {
    std::string missing;
    for (const auto kind :
         {TestSupport::FuseMount::Kind::Fat32, TestSupport::FuseMount::Kind::ExFat}) {
        SCOPED_TRACE(kind == TestSupport::FuseMount::Kind::Fat32 ? "FAT32" : "exFAT");
        TempDir dir;
        const TestSupport::FuseMount mount(dir, kind);
        if (!mount.Mounted()) {
            missing += " " + mount.Missing() + ";";
            continue;
        }
        const std::string source = mount / "M.bas";
        WriteAll(source, Messy);
        Engine run;
        run.engine.Process(source, "");
        EXPECT_EQ(Tidy, ReadAll(source));
        EXPECT_EQ(Messy, ReadAll(mount / "Mbak.bas"));
        run.project->Name(mount / "P.svk");
        run.project->Save();
        run.project->Save();
        EXPECT_NE(std::string::npos, ReadAll(mount / "P.svk").find("[Files]"));
        EXPECT_EQ((std::set<std::string>{"M.bas", "Mbak.bas", "P.svk"}), Listing(mount.Path()));
    }
    if (!missing.empty())
        GTEST_SKIP() << "not tried on every disk: needs" << missing;
}
