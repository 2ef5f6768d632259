// A file formatted a section at a time comes out byte for byte as when it is
// formatted whole: over the corpus under every option set, with a section
// ended at every place where one may end, and over small sources made to put
// a procedure's end where the passes have not started over, or to hold what a
// pass must know of the whole file. In place, the text goes to the file as it
// is made and only from its first difference on.

#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "Corpus.h"
#include "CorpusReading.h"
#include "FormatOptionSets.h"
#include "Paths.h"
#include "TempDir.h"
#include "VbSource.h"
#include "VerifyFormat.h"
#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"

using namespace Sorvane;
using TestSupport::FirstDifference;
using TestSupport::OptionSet;
using TestSupport::ReadAll;
using TestSupport::SplitOutput;
using TestSupport::TempDir;
using TestSupport::WriteAll;

namespace {

std::string Formatted(const std::string &source, const OptionSet &set, std::size_t sectionLines) {
    const FormatOptions options = TestSupport::OptionsWith({set.Options});
    PassProgress progress;
    return DoFormat::FormatText(source, options, progress, sectionLines);
}

// What differs between the file formatted whole and one line a section.
std::vector<std::string> Check(const std::string &source, const OptionSet &set) {
    const std::string whole = Formatted(source, set, 0);
    const std::string sections = Formatted(source, set, 1);
    if (whole == sections)
        return {};
    return {"by sections " + FirstDifference(SplitOutput(whole), SplitOutput(sections))};
}

std::vector<OptionSet> SetsWithMore() {
    std::vector<OptionSet> sets = TestSupport::OptionSets();
    sets.push_back(
        {"comment lines deleted, blank lines around every construct", [](FormatOptions &o) {
             o.CommentsSingle(csDelete);
             for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
                 o.InsertBlankLine(i, true);
         }});
    sets.push_back({"no blank lines", [](FormatOptions &o) {
                        o.BlankLineLimit(true);
                        o.BlankLineLimitCount(0);
                    }});
    sets.push_back({"no indentation", [](FormatOptions &o) { o.Indent(false); }});
    sets.push_back({"indentation of no blanks, comments after code deleted", [](FormatOptions &o) {
                        o.IndentSize(0);
                        o.CommentsInline(ciDelete);
                    }});
    sets.push_back(
        {"conditional blocks not indented, Else and Case half a step", [](FormatOptions &o) {
             o.NoIndentPoundIf(true);
             o.ElseAlign(eaIndentHalf);
             o.SelectCaseAlign(caIndentHalf);
         }});
    return sets;
}

// A module of random lines of the kinds the passes treat apart, with a
// procedure's end among every few of them, each line with its own end.
std::string RandomModule(std::mt19937 &random) {
    static const std::vector<std::string> kinds = {
        "End Sub",
        "End Function",
        "End Property",
        "end sub",
        "  End Sub  ",
        "End Sub ' c",
        "End Sub:",
        "",
        "",
        "   ",
        "' comment",
        "' comment _",
        "Rem note",
        "   ' indented",
        "Private Sub P()",
        "Public Function F(ByVal a%) As Long",
        "Property Get Q()",
        "Sub S(): x = 1",
        "Sub Z() ' c _",
        "Dim a%, b$, c As String",
        "Const K = 1, L = 2",
        "x = 1 ' trailing",
        "x = \"a statement too long for the comment column\" ' far",
        "x = \"a statement too long for the comment column\" ' far _",
        "y = a + _",
        "   b ' cont",
        "x = 1 _",
        "If a Then b = 1 Else b = 2",
        "If a Then",
        "Else",
        "ElseIf b Then",
        "End If",
        "Select Case a",
        "Case 1: x = 2",
        "Case Else",
        "End Select",
        "For i = 1 To 2",
        "Next i",
        "Next",
        "Do",
        "Loop",
        "While a",
        "Wend",
        "With Me",
        ".Caption = \"x\"",
        "End With",
        "#If Win32 Then",
        "#Else",
        "#End If",
        "Private Type T",
        "n As Long",
        "End Type",
        "Enum E",
        "A = 1",
        "End Enum",
        "L1: x = 1",
        "L2:",
        "10 x = 1",
        "20 GoTo 10",
        "On Error GoTo 0",
        "ErrHandler: Resume Next",
        "Exit Sub",
        "Attribute VB_Name = \"M\"",
        "Begin VB.Form F",
        "End",
        "x = 1: y = 2: z = 3",
        "If a Then x = 1: y = 2",
        "Option Explicit",
        "Global g As Long",
        "Print #1, a; b",
        "' a comment line long enough to go past every comment column there is",
    };
    static const std::vector<std::string> ends = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n"};
    std::string text;
    const int count = 20 + static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i)
        text += kinds[random() % kinds.size()] + ends[random() % ends.size()];
    return text;
}

// A module of count procedures, each with a bit of what the passes change.
std::string Module(int count) {
    std::string text = "Attribute VB_Name = \"M\"\r\n";
    for (int n = 0; n < count; ++n) {
        const std::string id = std::to_string(n);
        text += "' Work " + id + "\r\nPrivate Sub Work" + id +
                "()\r\n\tDim i%, s$\r\nIf i Then s = \"a\" Else s = \"b\"\r\n"
                "For i = 1 To 2: s = s & \"x\": Next i ' loop\r\nEnd Sub\r\n\r\n";
    }
    return text;
}

} // namespace

TEST(Sections, TheCorpusComesOutAsWhole) {
    SKIP_WITHOUT_CORPUS();
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> all =
        TestSupport::VbSourceFiles(TestSupport::CorpusFolder());
    for (std::size_t i = 0; i < all.size(); i += 2)
        files.push_back(all[i]);
    ASSERT_FALSE(files.empty());
    TestSupport::CheckEveryFileUnderEverySet(files, SetsWithMore(), Check);
}

// Modules of random lines, formatted with sections of one to three lines.
TEST(Sections, RandomModulesComeOutAsWhole) {
    std::mt19937 random(52);
    const std::vector<OptionSet> sets = SetsWithMore();
    int failed = 0;
    for (int module = 0; module < 300 && failed < 3; ++module) {
        const std::string source = RandomModule(random);
        for (const OptionSet &set : sets) {
            const std::size_t lines = 1 + random() % 3;
            if (Formatted(source, set, 0) != Formatted(source, set, lines)) {
                ADD_FAILURE() << set.Name << ", sections of " << lines << ":\n" << source;
                ++failed;
            }
        }
    }
}

// Each source has procedure ends where a section could not start over as a
// file does; formatted by sections, it must still come out as whole.
TEST(Sections, PlacesThatEndNoSectionComeOutAsWhole) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"procedures inside a conditional block",
         "#If Win32 Then\r\nPrivate Sub A()\r\nx = 1\r\nEnd Sub\r\n\r\nPrivate Sub B()\r\n"
         "y = 2\r\nEnd Sub\r\n#End If\r\nPrivate Sub C()\r\nz = 3\r\nEnd Sub\r\n"},
        {"procedures after a Type left open",
         "Private Type T\r\nn As Long\r\nPrivate Sub A()\r\nDim s$\r\nNext i\r\nEnd Sub\r\n"
         "Dim g$\r\nPrivate Sub B()\r\nDim t$\r\nEnd Sub\r\nEnd Type\r\nDim h$\r\n"},
        {"a statement continued onto the procedure's end",
         "Sub A()\r\nx = 1 _\r\nEnd Sub\r\n\r\nSub B()\r\nEnd Sub\r\n"},
        {"comments after the end, continued, then code",
         "Sub A()\r\nEnd Sub\r\n' one _\r\nSub X()\r\n' two\r\n\r\nSub B()\r\n"
         "x = 1\r\nEnd Sub\r\nSub C()\r\nEnd Sub\r\n"},
        {"ends with a comment, a colon, a number, in other cases",
         "Sub A()\r\nEnd Sub ' done\r\nSub B()\r\nEnd Sub:\r\nSub C()\r\n10 End Sub\r\n"
         "Sub D()\r\nend sub\r\n\r\n\r\n\r\nFunction E()\r\n   End Function   \r\n"
         "Property Get F()\r\nEnd Property"},
        {"a header block never closed",
         "VERSION 5.00\r\nBegin VB.Form F\r\nEnd Sub\r\n\r\nBegin X\r\nEnd Sub\r\nx = 1\r\n"},
        {"lone CR ends and empty lines between them",
         "Sub A()\rx = 1\rEnd Sub\r\r\rSub B()\rEnd Sub\r\r\n\rSub C()\r\nEnd Sub\r"},
        {"a UTF-8 mark", "\xEF\xBB\xBFSub A()\r\nEnd Sub\r\n\r\nSub B()\r\nEnd Sub\r\n"},
        {"a statement after the end continued over lines",
         "Sub A()\r\nEnd Sub\r\nx = \"a statement too long for the comment column\" ' note _\r\n"
         "   that goes on\r\nSub B()\r\nEnd Sub\r\n"
         "Sub C()\r\nEnd Sub\r\ny = _\r\n 2 ' two\r\n"},
        {"a single-line If chained onto the end",
         "Sub A()\r\nIf x Then y = 1: _\r\nEnd Sub\r\nSub B()\r\nEnd Sub\r\n"},
    };
    for (const auto &[name, source] : cases) {
        SCOPED_TRACE(name);
        for (const OptionSet &set : SetsWithMore()) {
            SCOPED_TRACE(set.Name);
            EXPECT_EQ(Formatted(source, set, 0), Formatted(source, set, 1));
        }
    }
}

// Each source holds, in one procedure or between two, what a pass must know
// of the whole file: formatted by sections, it must come out as whole.
TEST(Sections, WhatPassesNeedOfTheWholeFileReachesEverySection) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a jump to a number in an earlier procedure",
         "Sub A()\r\n10 x = 1\r\nEnd Sub\r\nSub B()\r\nGoTo 10\r\nEnd Sub\r\n"},
        {"jumps to numbers in later procedures, with leading zeros",
         "Sub A()\r\nOn e GoSub 010, 20: Resume 30\r\nIf x Then 40 Else 50\r\nEnd Sub\r\n"
         "Sub B()\r\n10 a = 1\r\n020 b = 2\r\n30 c = 3\r\n40 d = 4\r\n50 e = 5\r\n"
         "60 f = 6\r\nEnd Sub\r\n"},
        {"a jump continued over lines",
         "Sub A()\r\n10 x = 1\r\n20 y = 2\r\nEnd Sub\r\nSub B()\r\nOn e GoTo _\r\n 5, _\r\n"
         " 10\r\nIf x Then _\r\n 20\r\nEnd Sub\r\n"},
        {"jumps written in a literal or a comment",
         "Sub A()\r\n10 x = 1\r\nEnd Sub\r\nSub B()\r\ny = \"GoTo 10\" ' GoTo 10\r\nEnd Sub\r\n"},
        {"Erl in a later procedure",
         "Sub A()\r\n10 x = 1\r\nEnd Sub\r\nSub B()\r\nDebug.Print Erl\r\nEnd Sub\r\n"},
        {"Option Explicit after the procedures",
         "Attribute VB_Name = \"M\"\r\nSub A()\r\nEnd Sub\r\nSub B()\r\nEnd Sub\r\n"
         "Option Explicit\r\n"},
        {"Option Explicit numbered and continued",
         "Sub A()\r\nEnd Sub\r\nSub B()\r\nEnd Sub\r\n10 Option _\r\n   Explicit: x = 1\r\n"},
        {"Option Explicit only in a header block, a literal and a comment",
         "VERSION 5.00\r\nBegin VB.Form F\r\n   Option Explicit\r\nEnd\r\nSub A()\r\n"
         "End Sub\r\nSub B()\r\nx = \"Option Explicit\" ' Option Explicit\r\nEnd Sub\r\n"},
    };
    for (const auto &[name, source] : cases) {
        SCOPED_TRACE(name);
        for (const OptionSet &set : SetsWithMore()) {
            SCOPED_TRACE(set.Name);
            EXPECT_EQ(Formatted(source, set, 0), Formatted(source, set, 1));
        }
    }
}

// A module of sections of the size real runs take, whose last procedure jumps
// to a line number in its first, keeps that number where numbers are
// removed.
TEST(Sections, ALongModuleKeepsTheNumberItJumpsTo) {
    std::string source = Module(180);
    source.insert(source.find("Private Sub Work0()\r\n") + 21, "10 Beep\r\n");
    source += "Sub Last()\r\nGoTo 10\r\nEnd Sub\r\n";
    FormatOptions options;
    options.Reset();
    options.RemoveLineNumbers(true);
    PassProgress progress;
    const std::string whole = DoFormat::FormatText(source, options, progress, 0);
    EXPECT_NE(std::string::npos, whole.find("\n10 ")) << whole.substr(0, 300);
    EXPECT_EQ(whole, DoFormat::FormatText(source, options, progress));
}

// A module of many sections formatted in place holds what formatting it whole
// gives; run again, it keeps its bytes and its date. A result that is the
// source cut short replaces it all the same.
TEST(Sections, InPlaceTheFileGetsTheWholeText) {
    TempDir dir{TempDir::OnBuildDisk{}};
    const std::string path = dir / "M.bas";
    const std::string source = Module(400);
    WriteAll(path, source);
    FormatOptions options;
    options.Reset();
    PassProgress progress;
    const std::string whole = DoFormat::FormatText(source, options, progress, 0);
    ASSERT_NE(whole, source);
    DoFormat().Process(path, "", options);
    EXPECT_EQ(whole, ReadAll(path));
    struct stat before {};
    ::stat(path.c_str(), &before);
    DoFormat().Process(path, "", options);
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

    options.BlankLineLimit(true);
    options.BlankLineLimitCount(1);
    WriteAll(path, whole + "\r\n");
    DoFormat().Process(path, "", options);
    EXPECT_EQ(whole, ReadAll(path));
}
