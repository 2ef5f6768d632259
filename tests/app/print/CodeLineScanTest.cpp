#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedLocale.h"
#include "print/CodeLineScan.h"

using namespace Sorvane;

// Lets the test name a run by its kind and text.
namespace Sorvane {

std::ostream &operator<<(std::ostream &out, const CodeRun &run) {
    static const char *const styles[] = {"plain", "literal", "comment"};
    return out << styles[run.Kind] << "<" << run.Text << ">";
}

} // namespace Sorvane

namespace {

// The runs without the empty plain ones, which print nothing.
std::vector<CodeRun> Visible(const CodeLineRuns &runs) {
    std::vector<CodeRun> visible;
    for (const CodeRun &run : runs.Runs)
        if (!(run.Kind == CodeRun::Plain && run.Text.empty()))
            visible.push_back(run);
    return visible;
}

const auto P = CodeRun::Plain;
const auto L = CodeRun::Literal;
const auto C = CodeRun::Comment;

} // namespace

TEST(CodeLineScan, CutsALineIntoPlainTextLiteralsAndItsComment) {
    struct Row {
        const char *Line;
        std::vector<CodeRun> Runs;
    };
    const Row rows[] = {
        {"    x = \"It's\" ' note",
         {{P, "    "}, {P, "x = "}, {L, "\"It's\""}, {P, " "}, {C, "' note"}}},
        {"If d = #1/1/2000# Then", {{P, "If d = "}, {L, "#1/1/2000#"}, {P, " Then"}}},
        {"t = #12:30:00 PM#", {{P, "t = "}, {L, "#12:30:00 PM#"}}},
        {"Print #1, x", {{P, "Print "}, {L, "#1"}, {P, ", x"}}},
        {"x# = 5", {{P, "x# = "}, {L, "5"}}},
        {"#If DEBUG Then", {{P, "#If DEBUG Then"}}},
        {"100 x = 10", {{P, "100 x = "}, {L, "10"}}},
        {"1E5 = y", {{L, "1E5"}, {P, " = y"}}},
        {"h = &HFF", {{P, "h = "}, {L, "&HFF"}}},
        {"o = &O17& + 2D3", {{P, "o = "}, {L, "&O17&"}, {P, " + "}, {L, "2D3"}}},
        {"s = a & b", {{P, "s = a & b"}}},
        {"s = \"Tom & Jerry #1\"", {{P, "s = "}, {L, "\"Tom & Jerry #1\""}}},
        {"x = y' note", {{P, "x = y"}, {C, "' note"}}},
        // A name in brackets is plain text, whatever it holds.
        {"x = [a'b] + 1 ' note", {{P, "x = [a'b] + "}, {L, "1"}, {P, " "}, {C, "' note"}}},
        {"rs![Item #1] = [2]", {{P, "rs![Item #1] = [2]"}}},
        {"s = \"a\"\"b\"", {{P, "s = "}, {L, "\"a\"\"b\""}}},
        {"s = \"open", {{P, "s = "}, {L, "\"open"}}},
        {"Rem all of it", {{C, "Rem all of it"}}},
        {"  ' only a comment", {{P, "  "}, {C, "' only a comment"}}},
        {"x = \"caf\xE9\" ' \x80", {{P, "x = "}, {L, "\"caf\xE9\""}, {P, " "}, {C, "' \x80"}}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.Runs, Visible(ScanCodeLine(row.Line, false))) << row.Line;
}

// Digits after a national letter belong to the name, in a single-byte code
// page and in a double-byte one (Shift-JIS 表示 is 95 5C 8E A6), where a
// trail byte that is "\\" is no end of the name either.
TEST(CodeLineScan, DigitsInANameWithNationalLettersAreNoNumber) {
    const std::string western = "Zahl\xFC"
                                "1";
    EXPECT_EQ((std::vector<CodeRun>{{P, western + " = "}, {L, "2"}}),
              Visible(ScanCodeLine(western + " = 2", false)));
    TestSupport::ScopedLocale japanese("ja_JP.UTF-8");
    const std::string name = "\x95\x5C\x8E\xA6"
                             "0";
    EXPECT_EQ((std::vector<CodeRun>{{P, name + " = "}, {L, "1"}}),
              Visible(ScanCodeLine(name + " = 1", false)));
    EXPECT_EQ((std::vector<CodeRun>{{P, name + "# = "}, {L, "1"}}),
              Visible(ScanCodeLine(name + "# = 1", false)));
}

TEST(CodeLineScan, BlanksAndEmptyLines) {
    CodeLineRuns empty = ScanCodeLine("", false);
    EXPECT_EQ(0u, empty.Blanks);
    EXPECT_EQ((std::vector<CodeRun>{{P, ""}, {P, ""}}), empty.Runs);
    CodeLineRuns blanks = ScanCodeLine("   ", false);
    EXPECT_EQ(3u, blanks.Blanks);
    EXPECT_EQ((std::vector<CodeRun>{{P, "   "}}), Visible(blanks));
    // A tab is not a blank: it stays in the text.
    EXPECT_EQ(1u, ScanCodeLine(" \tx", false).Blanks);
}

TEST(CodeLineScan, ACommentContinuedWithUnderscoreMakesTheNextLineAComment) {
    CodeLineRuns first = ScanCodeLine("' one _", false);
    EXPECT_TRUE(first.CommentContinues);
    CodeLineRuns second = ScanCodeLine("  x = 1 _", first.CommentContinues);
    EXPECT_EQ((std::vector<CodeRun>{{P, "  "}, {C, "x = 1 _"}}), Visible(second));
    EXPECT_TRUE(second.CommentContinues);
    CodeLineRuns third = ScanCodeLine("y = 2", second.CommentContinues);
    EXPECT_EQ((std::vector<CodeRun>{{C, "y = 2"}}), Visible(third));
    EXPECT_FALSE(third.CommentContinues);
    // Code continued with " _" is no comment.
    EXPECT_FALSE(ScanCodeLine("x = 1 + _", false).CommentContinues);
    EXPECT_TRUE(ScanCodeLine("x = 1 ' a _", false).CommentContinues);
}

TEST(CodeLineScan, NumberWords) {
    struct Row {
        const char *Word;
        bool AtLineStart;
        bool Literal;
    };
    const Row rows[] = {
        {"42", false, true},   {"42", true, false},    {"1E5", true, true},
        {"1D5", false, true},  {"&H1F", false, true},  {"&HFF&", false, true},
        {"&O17", false, true}, {"&O19", false, false}, {"&H", false, false},
        {"&", false, false},   {"#1", false, true},    {"#1", true, true},
        {"#", false, false},   {"#If", false, false},  {"E5", false, false},
        {"1E", false, false},  {"x1", false, false},   {"12&", false, true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.Literal, IsNumberToken(row.Word, row.AtLineStart))
            << row.Word << " " << row.AtLineStart;
}
