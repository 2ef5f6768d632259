#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <iostream>
#include <linux/fs.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "project/Files.h"
#include "project/FormatRun.h"
#include "project/Project.h"
#include "services/Progress.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

using namespace TestSupport;
using Sorvane::ChooseFilesToFormat;
namespace fs = std::filesystem;

namespace {

// A Visual Basic project in work/app that names a form below it, a module
// in a sibling folder and one in an unrelated folder, and a file that is no
// source.
struct SpreadProject {
    TempDir Dir;
    RecordingHooks Hooks;
    std::string Vbp = Dir / "work/app/App.vbp";
    std::string Main = Dir / "work/app/Main.bas";
    std::string Form = Dir / "work/app/forms/Form1.frm";
    // As the project names them, and where they are.
    std::string Shared = Dir / "work/app/../shared/Shared.bas";
    std::string Keep = Dir / "work/app/../../someone-else/Keep.bas";
    std::string SharedFound = Dir / "work/shared/Shared.bas";
    std::string KeepFound = Dir / "someone-else/Keep.bas";

    SpreadProject() {
        for (const std::string &file : {Main, Form, SharedFound, KeepFound}) {
            fs::create_directories(fs::path(file).parent_path());
            WriteAll(file, "x = 1\r\n");
        }
        WriteAll(Dir / "work/app/README.txt", "notes\r\n");
        WriteAll(Vbp, "Type=Exe\r\nModule=Main; Main.bas\r\nForm=forms\\Form1.frm\r\n"
                      "Module=Shared; ..\\shared\\Shared.bas\r\n"
                      "Module=Keep; ..\\..\\someone-else\\Keep.bas\r\n"
                      "RelatedDoc=README.txt\r\n");
    }
};

} // namespace

// Without a document, a project's own files are those in the folder tree of
// each file added at its top; the others are named in one question, whose
// No formats only the files inside.
TEST(FormatRun, AnUnnamedProjectAsksAboutFilesOutsideTheFoldersOfItsFiles) {
    struct Case {
        int Answer;
        std::optional<std::vector<std::string>> Formats;
    };
    SpreadProject p;
    // In the order of the tree, members by file name.
    const std::vector<std::string> all = {p.Form, p.Keep, p.Main, p.Shared};
    const Case cases[] = {
        {Sorvane::vbYes, all},
        {Sorvane::vbNo, std::vector<std::string>{p.Form, p.Main}},
        {Sorvane::vbCancel, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Answer);
        auto project = NewProject();
        project->NewFile();
        project->Files().Add(p.Vbp);
        ASSERT_EQ(Sorvane::SourcesToFormat(*project), all);
        p.Hooks.Texts.clear();
        p.Hooks.Answer = c.Answer;
        const auto files = ChooseFilesToFormat(*project);
        EXPECT_EQ(files, c.Formats);
        ASSERT_EQ(p.Hooks.Texts.size(), 1u);
        const std::string &text = p.Hooks.Texts[0];
        EXPECT_TRUE(text.starts_with("2 files outside the folders of the files added")) << text;
        EXPECT_NE(text.find(p.SharedFound), std::string::npos) << text;
        EXPECT_NE(text.find(p.KeepFound), std::string::npos) << text;
        EXPECT_EQ(text.find(p.Main), std::string::npos) << text;
        EXPECT_EQ(p.Hooks.Flags[0] & Sorvane::vbButtonsMask, Sorvane::vbYesNoCancel);
    }
}

// With a document, its folder's tree is the project's; a module added on its
// own at the top brings no folder of its own.
TEST(FormatRun, ADocumentsFolderTreeHoldsTheProjectsOwnFiles) {
    SpreadProject p;
    auto project = NewProject();
    project->NewFile();
    project->Files().Add(p.Vbp);
    project->Files().Add(p.Keep);
    project->Name(p.Dir / "work/all.svk");
    p.Hooks.Answer = Sorvane::vbNo;
    EXPECT_EQ(ChooseFilesToFormat(*project), (std::vector<std::string>{p.Form, p.Main, p.Shared}));
    ASSERT_EQ(p.Hooks.Texts.size(), 1u);
    EXPECT_TRUE(p.Hooks.Texts[0].starts_with("1 file outside the folder of the project document"))
        << p.Hooks.Texts[0];
    EXPECT_NE(p.Hooks.Texts[0].find("\n\nYes: reformat it too.\n"), std::string::npos)
        << p.Hooks.Texts[0];

    // Everything inside: no question.
    project->Name(p.Dir / "all.svk");
    p.Hooks.Texts.clear();
    EXPECT_EQ(ChooseFilesToFormat(*project),
              (std::vector<std::string>{p.Form, p.Keep, p.Main, p.Shared}));
    EXPECT_TRUE(p.Hooks.Texts.empty());
}

namespace {

// A module the reformatter changes, its text telling whose it is.
std::string Messy(const std::string &name) {
    return "Attribute VB_Name = \"" + name + "\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
}

std::string Tidy(const std::string &name) {
    return "Attribute VB_Name = \"" + name + "\"\r\nSub A()\r\n    x = 1\r\nEnd Sub\r\n";
}

// A project of the given files, each added at its top, with backups on.
std::shared_ptr<Sorvane::Project> ProjectOf(const std::vector<std::string> &files) {
    auto project = NewProject();
    project->NewFile();
    for (const std::string &file : files)
        project->Files().Add(file);
    project->FormatOptions().Backup(true);
    return project;
}

// The files a run left alone, and why.
std::vector<std::pair<std::string, std::int32_t>>
LeftAlone(const Sorvane::FormatRunResult &result) {
    std::vector<std::pair<std::string, std::int32_t>> files;
    for (const Sorvane::LeftAloneFile &file : result.LeftAlone)
        files.emplace_back(file.Path, file.Number);
    return files;
}

// Runs action in a child process as user uid of group uid, and gives back
// its exit code (97 for an error that came out of it). Only root may play
// another user.
int AsUser(uid_t uid, const std::function<int()> &action) {
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {uid};
        if (::setgroups(1, groups) != 0 || ::setresgid(uid, uid, uid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(99);
        // Whatever happens, the child ends here: the test goes on in the
        // parent only.
        try {
            ::_exit(action());
        } catch (...) {
            ::_exit(97);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

constexpr uid_t Alice = 2001;
constexpr uid_t Bob = 2002;

// Sets or clears a file's immutable flag; false where the disk has none.
bool Immutable(const std::string &path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

} // namespace

// A backup never takes the place of a file that is itself a source of the
// project or of the run: that file keeps its bytes and is named, and the run
// goes on. On a disk that ignores letter case "abak.bas" opens "ABAK.bas":
// two names of one file, as a second hard link gives them here.
TEST(FormatRun, ABackupNeverReplacesASourceOfTheProjectOrTheRun) {
    struct Case {
        std::string Name;
        std::vector<std::string> Project;
        std::vector<std::string> Run;
        // A second name of the first file, as the disk would answer it.
        std::pair<std::string, std::string> SecondName;
        std::string LeftAlone;
        std::vector<std::string> Formatted;
    };
    const std::vector<Case> cases = {
        {"both in the run",
         {"X.bas", "Xbak.bas"},
         {"X.bas", "Xbak.bas"},
         {},
         "X.bas",
         {"Xbak.bas"}},
        {"the backup in the project only", {"X.bas", "Xbak.bas"}, {"X.bas"}, {}, "X.bas", {}},
        {"the backup by another letter case",
         {"a.bas", "ABAK.bas"},
         {"a.bas"},
         {"ABAK.bas", "abak.bas"},
         "a.bas",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        RecordingHooks hooks;
        std::vector<std::string> project;
        for (const std::string &name : c.Project) {
            WriteAll(dir / name, Messy(name));
            project.push_back(dir / name);
        }
        if (!c.SecondName.first.empty())
            fs::create_hard_link(dir / c.SecondName.first, dir / c.SecondName.second);
        std::vector<std::string> run;
        for (const std::string &name : c.Run)
            run.push_back(dir / name);
        auto p = ProjectOf(project);
        Sorvane::Progress progress;
        // Nor is the question before the run asked about it.
        EXPECT_TRUE(Sorvane::BackupsToReplace(*p, run).empty());

        const Sorvane::FormatRunResult result = Sorvane::FormatFiles(*p, run, progress);

        ASSERT_EQ(LeftAlone(result), (std::vector<std::pair<std::string, std::int32_t>>{
                                         {dir / c.LeftAlone, Sorvane::errBackupIsSource}}));
        const std::string &text = result.LeftAlone[0].Description;
        EXPECT_NE(text.find(dir / c.LeftAlone), std::string::npos) << text;
        EXPECT_NE(text.find("source of the project"), std::string::npos) << text;
        EXPECT_EQ(result.Formatted, c.Formatted.size());
        for (const std::string &name : c.Project) {
            const bool formatted =
                std::find(c.Formatted.begin(), c.Formatted.end(), name) != c.Formatted.end();
            EXPECT_EQ(ReadAll(dir / name), formatted ? Tidy(name) : Messy(name)) << name;
        }
    }
}

// Another run that formatted a file after this run began keeps the old file
// as its backup: that old file has left the source's name and is a source no
// more, so the backup name is no other source's.
TEST(FormatRun, AnOldFileKeptAsItsBackupIsNoSource) {
    TempDir dir;
    WriteAll(dir / "F.bas", Messy("F.bas"));
    auto p = ProjectOf({dir / "F.bas"});
    const Sorvane::RunSources sources(*p, {dir / "F.bas"});
    fs::rename(dir / "F.bas", dir / "Fbak.bas");
    WriteAll(dir / "F.bas", Tidy("F.bas"));

    EXPECT_FALSE(sources.BackupReplacesSource(dir / "F.bas", dir / "Fbak.bas"));
}

// Files the user may not write (read-only, immutable, another user's, in a
// read-only folder) keep their bytes and are named "read-only"; the run goes
// on with the others, first file or last.
TEST(FormatRun, FilesTheUserMayNotWriteAreLeftAloneAndTheRunGoesOn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "plays a user and another: runs as root only";
    struct Case {
        std::string Name;
        std::size_t Target;
        std::function<bool(const std::string &file)> SetUp;
    };
    const std::vector<Case> cases = {
        {"chmod 444, first", 0, [](const std::string &f) { return ::chmod(f.c_str(), 0444) == 0; }},
        {"chmod 444, last", 2, [](const std::string &f) { return ::chmod(f.c_str(), 0444) == 0; }},
        {"immutable", 1, [](const std::string &f) { return Immutable(f, true); }},
        {"another user's", 1,
         [](const std::string &f) { return ::chown(f.c_str(), Bob, Bob) == 0; }},
        {"in a read-only folder", 1,
         [](const std::string &f) {
             return ::chmod(fs::path(f).parent_path().c_str(), 0555) == 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir{TempDir::OnBuildDisk{}};
        ::chown(dir.Path().c_str(), Alice, Alice);
        std::vector<std::string> files;
        for (const std::string name : {"A", "B", "C"}) {
            // Each in a folder of its own, so that a folder holds one file.
            const fs::path folder = dir.Path() / name;
            fs::create_directory(folder);
            ::chown(folder.c_str(), Alice, Alice);
            files.push_back(folder / (name + ".bas"));
            WriteAll(files.back(), Messy(name));
            ::chown(files.back().c_str(), Alice, Alice);
        }
        const std::string target = files[c.Target];
        if (!c.SetUp(target)) {
            // Kept as a note: a disk without the flag has nothing to test.
            std::cerr << c.Name << " skipped: the test disk cannot set it\n";
            continue;
        }
        const int exit = AsUser(Alice, [&] {
            auto p = ProjectOf(files);
            Sorvane::Progress progress;
            const Sorvane::FormatRunResult result = Sorvane::FormatFiles(*p, files, progress);
            const auto left = LeftAlone(result);
            if (left == decltype(left){{target, Sorvane::errReadOnlySource}} &&
                result.Formatted == 2 &&
                result.LeftAlone[0].Description ==
                    "The file " + target + " is read-only; it is left as it was.")
                return 0;
            for (const Sorvane::LeftAloneFile &file : result.LeftAlone)
                std::cerr << file.Description << "\n";
            return 1;
        });
        Immutable(target, false);
        ::chmod(fs::path(target).parent_path().c_str(), 0755);
        EXPECT_EQ(exit, 0);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            EXPECT_EQ(ReadAll(files[i]), i == c.Target ? Messy(name) : Tidy(name)) << files[i];
        }
    }
}

// Text that is no module (UTF-16, a NUL byte) is left as it was and named
// with why; the run goes on.
TEST(FormatRun, TextThatIsNoModuleIsLeftAloneAndTheRunGoesOn) {
    TempDir dir;
    const std::string nul = dir / "N.bas";
    const std::string wide = dir / "W.bas";
    const std::string good = dir / "G.bas";
    const std::string nulText("Sub A()\r\nx = 1\0\tz\r\nEnd Sub\r\n", 28);
    const std::string wideText("\xFF\xFEx\0 \0=\0 \0"
                               "1\0\r\0\n\0",
                               16);
    WriteAll(nul, nulText);
    WriteAll(wide, wideText);
    WriteAll(good, Messy("G"));
    auto p = ProjectOf({nul, wide, good});
    Sorvane::Progress progress;

    const Sorvane::FormatRunResult result = Sorvane::FormatFiles(*p, {nul, wide, good}, progress);

    EXPECT_EQ(LeftAlone(result),
              (std::vector<std::pair<std::string, std::int32_t>>{{nul, Sorvane::errNulSource},
                                                                 {wide, Sorvane::errUtf16Source}}));
    EXPECT_EQ(ReadAll(nul), nulText);
    EXPECT_EQ(ReadAll(wide), wideText);
    EXPECT_EQ(ReadAll(good), Tidy("G"));
    EXPECT_FALSE(fs::exists(dir / "Nbak.bas"));
    const std::string notice = Sorvane::LeftAloneNotice(result.LeftAlone);
    EXPECT_NE(notice.find(nul + ": holds a NUL byte"), std::string::npos) << notice;
    EXPECT_NE(notice.find(wide + ": UTF-16 text"), std::string::npos) << notice;
}

// A run that stops tells, in the message of what stopped it, how many files
// it formatted and which it left alone and why.
TEST(FormatRun, AStoppedRunTellsWhatItDidInTheErrorsMessage) {
    TempDir dir;
    std::vector<std::string> files;
    for (const std::string name : {"A", "B", "C", "D"}) {
        files.push_back(dir / (name + ".bas"));
        WriteAll(files.back(), Messy(name));
    }
    auto p = ProjectOf(files);
    ::chmod(files[1].c_str(), 0444);
    fs::remove(files[2]);
    Sorvane::Progress progress;

    const Kelo::ErrorInfo error = ErrorOf([&] { Sorvane::FormatFiles(*p, files, progress); });

    EXPECT_EQ(error.Number, Kelo::errFileNotFound);
    const std::string &text = error.Description;
    EXPECT_NE(text.find(files[2]), std::string::npos) << text;
    EXPECT_NE(text.find("\n\n1 file was formatted before the run stopped.\n\nThe file " + files[1] +
                        " is read-only; it is left as it was."),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadAll(files[0]), Tidy("A"));
    EXPECT_EQ(ReadAll(files[1]), Messy("B"));
    EXPECT_EQ(ReadAll(files[3]), Messy("D"));
    EXPECT_FALSE(progress.Running());
}
