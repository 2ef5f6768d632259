/*
 * Feeds bytes, lines and short snippets to the code that reads a module and compares the results
 * with tables of expected values. Bytes first become physical lines, each with a code for its line
 * end; physical lines are then joined at continuation marks, cut at colons and parted from their
 * comments. Read carries out that second step and turns the result into Logical records, whose
 * flags are letters, so a row can state text, comment and flags briefly. The bracket test formats
 * whole snippets instead, because such names must also survive the passes that follow reading.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "VerifyFormat.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineEnd.h"
#include "format/LineReader.h"
#include "format/PassProgress.h"
#include "format/SourceText.h"

using namespace Sorvane;
using TestSupport::OptionChanges;

namespace {

// The lines read, as texts of their own.
std::deque<std::string> Copied(const RawText &raw) {
    const std::vector<std::string_view> lines = raw.Lines();
    return std::deque<std::string>(lines.begin(), lines.end());
}

// A logical line as the reader leaves it. Flags: N ChainNext, P ChainPrevious,
// T TrailingColon, C Continued, K HasCode, M HasComment.
struct Logical {
    // Blanks count: cut from     x = 1: y = 2 ' note, the second statement is " y = 2 " with a
    // blank at both ends. The colon that parted the two is kept in neither.
    std::string text;
    std::string comment;
    std::string flags;

    bool operator==(const Logical &) const = default;
};

// GoogleTest prints failed comparisons with this, and finds it by argument-dependent lookup, so it
// has to stay in the namespace of Logical.
std::ostream &operator<<(std::ostream &out, const Logical &line) {
    return out << "{\"" << line.text << "\", \"" << line.comment << "\", " << line.flags << "}";
}

// The letters come in one fixed order, N P T C K M, and a row has to write its flags the same way:
// PKM can match, MKP cannot.
std::string Flags(const FormatLine &line) {
    std::string flags;
    if (line.ChainNext)
        flags += 'N';
    if (line.ChainPrevious)
        flags += 'P';
    if (line.TrailingColon)
        flags += 'T';
    if (line.Continued)
        flags += 'C';
    if (line.HasCode)
        flags += 'K';
    if (line.HasComment)
        flags += 'M';
    return flags;
}

std::vector<Logical> Read(const std::vector<std::string> &physical, const OptionChanges &changes) {
    FormatLines lines;
    PassProgress progress;
    TestSupport::ReadLogical(physical, TestSupport::OptionsWith({changes}), lines, progress);
    std::vector<Logical> result;
    for (const FormatLine &line : lines)
        result.push_back({line.Text, line.Comment, Flags(line)});
    return result;
}

struct ReaderRow {
    std::string name;
    OptionChanges options;
    std::vector<std::string> physical;
    // The count may differ from that of physical: a colon between statements adds an entry, a
    // continuation merges two lines into one.
    std::vector<Logical> logical;
};

const OptionChanges Defaults = {};
const OptionChanges Combine = [](FormatOptions &o) { o.Continuation(cmCombine); };

} // namespace

TEST(LineReader, PhysicalLinesEndAtCrLfLfOrCr) {
    // Ends: n CR LF, l LF, r CR, 2 CR CR LF, 0 none.
    struct Row {
        std::string bytes;
        std::deque<std::string> lines;
        // One letter for each entry of lines, in the same order.
        std::string ends;
        // CR LF is also what a text without any line end is expected to report, such as the rows
        // with no bytes and with a lone "a".
        char usual = 'n';
        bool mark = false;
    };
    // Counts decide the usual end: one LF and two CR LF give n although the LF comes first, while
    // one of each gives l, the earlier. The row with a zero byte states its length, 6, because a
    // string built from the bare literal would stop at that byte.
    const std::vector<Row> rows = {
        {"", {}, ""},
        {"a", {"a"}, "0"},
        {"a\r\nb\r\n", {"a", "b"}, "nn"},
        {"a\nb\n", {"a", "b"}, "ll", 'l'},
        {"a\rb\r", {"a", "b"}, "rr", 'r'},
        {"a\r\n\r\n", {"a", ""}, "nn"},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, "nlr0"},
        {"a\rb\rc\nd\re\nf", {"a", "b", "c", "d", "e", "f"}, "rrlrl0", 'r'},
        {std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}, "n0"},
        {"\r\n", {""}, "n"},
        {"x = \"\xE4\xFC\"\r\n", {"x = \"\xE4\xFC\""}, "n"},
        // A CR before a CR LF is part of that line end; lone CRs end lines.
        {"Sub X()\r\r\nx = 1\r\nEnd Sub\r\n", {"Sub X()", "x = 1", "End Sub"}, "2nn"},
        {"a\r\rb\r\r", {"a", "", "b", ""}, "rrrr", 'r'},
        // The end most lines have is the usual one; of those that tie, the
        // first the file uses.
        {"a\nb\r\nc\r\n", {"a", "b", "c"}, "lnn"},
        {"a\nb\r\n", {"a", "b"}, "ln", 'l'},
        // A UTF-8 mark is no part of the first line; one further on is.
        {"\xEF\xBB\xBFVERSION 5.00\r\n", {"VERSION 5.00"}, "n", 'n', true},
        {"\xEF\xBB\xBF", {}, "", 'n', true},
        {"a\r\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}, "n0"},
    };
    auto code = [](char end) -> char {
        switch (end) {
        case 'n':
            return static_cast<char>(CrLfEnd);
        case 'l':
            return static_cast<char>(LfEnd);
        case 'r':
            return static_cast<char>(CrEnd);
        case '2':
            return static_cast<char>(MakeLineEnd(2, true));
        default:
            return static_cast<char>(NoLineEnd);
        }
    };
    for (const Row &row : rows) {
        // The bytes hold CRs and LFs, which PrintToString shows as escapes.
        SCOPED_TRACE(testing::PrintToString(row.bytes));
        const RawText raw = ReadRawLines(row.bytes);
        EXPECT_EQ(row.lines, Copied(raw));
        std::string ends;
        for (char end : row.ends)
            ends += code(end);
        EXPECT_EQ(ends, raw.Ends);
        EXPECT_EQ(code(row.usual), static_cast<char>(raw.Form.Usual));
        EXPECT_EQ(row.mark, raw.Form.Utf8Mark);
    }
}

// A line end holds at most MaxLineEndCrs CRs before its LF; the CRs before
// those end empty lines of their own, as CRs without an LF after them do.
TEST(LineReader, CrsBeyondWhatALineEndHoldsEndLinesOfTheirOwn) {
    EXPECT_EQ(0u, LoneCrs(MaxLineEndCrs, true));
    EXPECT_EQ(2u, LoneCrs(MaxLineEndCrs + 2, true));
    EXPECT_EQ(3u, LoneCrs(3, false));
    const std::string bytes = "a" + std::string(MaxLineEndCrs + 2, '\r') + "\nb";
    const RawText raw = ReadRawLines(bytes);
    // The surplus CRs are the first of the run: one ends "a", the next ends an empty line, and the
    // other MaxLineEndCrs together with the LF end a second empty line. "b" is left without an
    // end.
    EXPECT_EQ((std::deque<std::string>{"a", "", "", "b"}), Copied(raw));
    const std::string ends = {static_cast<char>(CrEnd), static_cast<char>(CrEnd),
                              static_cast<char>(MakeLineEnd(MaxLineEndCrs, true)),
                              static_cast<char>(NoLineEnd)};
    EXPECT_EQ(ends, raw.Ends);
}

// Only a CR LF parts the pieces of a joined line; a lone CR or LF is text.
TEST(SourceText, OnlyACrLfIsALineBreak) {
    // Unlike ReadRawLines, which takes CR CR LF as one line end, this leaves the first CR in the
    // text and replaces just the CR LF behind it.
    EXPECT_EQ("a\r|b\nc\rd|", ReplaceLineBreaks("a\r\r\nb\nc\rd\r\n", "|"));
    EXPECT_EQ("x  y", ReplaceLineBreaks("x\r\ny", "  "));
}

// N marks a statement with a colon behind it, P one with a colon before it. A colon with nothing
// after it sets N and T and makes no empty statement, so a = 1: b = 2: gives two entries, and the
// line below a label has no P. K is missing where the code part is blank.
TEST(LineReader, StatementsCommentsAndChains) {
    // Joining comes before cutting: in x = 1 _ followed by : y = 2, the colon that opens the
    // second line ends the first statement, and that statement alone gets C. Parts kept separate
    // are joined by a CR LF. Combined ones meet with a single blank, but with none after a dot, so
    // obj. _ and Child give obj.Child.
    const std::vector<ReaderRow> rows = {
        {"empty line", Defaults, {""}, {{"", "", ""}}},
        {"two statements and a comment",
         Defaults,
         {"    x = 1: y = 2 ' note"},
         {{"    x = 1", "", "NK"}, {" y = 2 ", "' note", "PKM"}}},
        {"label alone on its line",
         Defaults,
         {"Label1:", "    x = 1"},
         {{"Label1", "", "NTK"}, {"    x = 1", "", "K"}}},
        {"trailing colon after a chain",
         Defaults,
         {"a = 1: b = 2:"},
         {{"a = 1", "", "NK"}, {" b = 2", "", "NPTK"}}},
        {"colon and apostrophe inside a string",
         Defaults,
         {"y = \"a:b ' c\" ' real"},
         {{"y = \"a:b ' c\" ", "' real", "KM"}}},
        {"colon inside date literals",
         Defaults,
         {"t = #12:30:00#: u = #1/2/2000 10:30 AM#: v = 1"},
         {{"t = #12:30:00#", "", "NK"},
          {" u = #1/2/2000 10:30 AM#", "", "NPK"},
          {" v = 1", "", "PK"}}},
        {"file numbers are no dates",
         Defaults,
         {"Print #1, a: Print #2, b"},
         {{"Print #1, a", "", "NK"}, {" Print #2, b", "", "PK"}}},
        {"a name in brackets hides colon, apostrophe and continuation mark",
         Combine,
         {"[x'y] = 1", "[a:b] = 2", "[a _ b] = 3", "x = [a:b]: y = [c'd] ' real comment"},
         {{"[x'y] = 1", "", "K"},
          {"[a:b] = 2", "", "K"},
          {"[a _ b] = 3", "", "K"},
          {"x = [a:b]", "", "NK"},
          {" y = [c'd] ", "' real comment", "PKM"}}},
        {"a name in brackets on a line with tabs",
         Defaults,
         {"\t[a:b]\t' c"},
         {{"    [a:b]    ", "' c", "KM"}}},
        {"named argument is no separator",
         Defaults,
         {"MsgBox Prompt:=\"x\", Title:=t: y = 1"},
         {{"MsgBox Prompt:=\"x\", Title:=t", "", "NK"}, {" y = 1", "", "PK"}}},
        {"apostrophe comment keeps the code's blanks",
         Defaults,
         {"    ' note"},
         {{"    ", "' note", "M"}}},
        {"Rem keeps its indentation in the code part",
         Defaults,
         {"    Rem note", "Rem", "rem x", "Remove x"},
         {{"    ", "Rem note", "M"}, {"", "Rem", "M"}, {"", "rem x", "M"}, {"Remove x", "", "K"}}},
        {"Rem after a colon",
         Defaults,
         {"x = 1: Rem note"},
         {{"x = 1", "", "NK"}, {" ", "Rem note", "PM"}}},
        {"continued code kept apart",
         Defaults,
         {"x = a + _", "    b"},
         {{"x = a +\r\n    b", "", "CK"}}},
        {"continued code combined",
         Combine,
         {"x = a + _", "    b", "Set o = obj. _", "  Child"},
         {{"x = a + b", "", "CK"}, {"Set o = obj.Child", "", "CK"}}},
        {"continued comment",
         Defaults,
         {"' first _", "second", "x = 1 ' a _", "b"},
         {{"", "' first\r\nsecond", "CM"}, {"x = 1 ", "' a\r\nb", "CKM"}}},
        {"continued comment combined",
         Combine,
         {"' first _", "second"},
         {{"", "' first second", "CM"}}},
        {"Rem on a continued code line is code",
         Defaults,
         {"x = 1 + _", "Rem"},
         {{"x = 1 +\r\nRem", "", "CK"}}},
        {"continuation joined before the colon cuts",
         Defaults,
         {"x = 1 _", ": y = 2"},
         {{"x = 1\r\n", "", "NCK"}, {" y = 2", "", "PK"}}},
    };
    for (const ReaderRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.logical, Read(row.physical, row.options));
    }
}

TEST(LineReader, ANameInBracketsStaysWholeThroughTheRun) {
    // The blanks are worked out for column 30: the indented [x _ y] = 3 is 15 characters long and
    // takes 15 more, the indented y = [c'd] is 13 and takes 17.
    const std::vector<TestSupport::FormatCase> cases = {
        {"split statements, comments at a column",
         [](FormatOptions &o) {
             o.SplitStatement(true);
             o.CommentsInline(ciEndOfLine);
             o.CommentsInlineColumn(30);
         },
         {"Public Enum Mode", "[Don't Care] = 1", "[a:b] = 2", "[x _ y] = 3 ' note", "End Enum",
          "Sub A()", "x = [a:b]: y = [c'd] ' real comment", "End Sub"},
         {"Public Enum Mode", "    [Don't Care] = 1", "    [a:b] = 2",
          "    [x _ y] = 3" + std::string(15, ' ') + "' note", "End Enum", "Sub A()",
          "    x = [a:b]", "    y = [c'd]" + std::string(17, ' ') + "' real comment", "End Sub"}},
        {"long lines broken only between names",
         [](FormatOptions &o) {
             o.Continuation(cmCombine);
             o.ContinuationAdd(true);
             // The first line comes to 19 characters with its mark. The blanks inside the names
             // offer other places to break, yet the break falls before the plus sign.
             o.ContinuationSize(20);
         },
         {"x = [a b c d e f] + [g h i j k]"},
         {"x = [a b c d e f] _", "    + [g h i j k]"}},
    };
    for (const TestSupport::FormatCase &row : cases)
        TestSupport::VerifyFormat(row);

    // A single-line If is cut at its own Else only.
    std::vector<std::string> expanded = TestSupport::SplitOutput(
        TestSupport::FormatWith(TestSupport::JoinLines({"If x Then [a Else b] = 1"}),
                                {[](FormatOptions &o) { o.SimpleIf(true); }}));
    // An ASSERT, because the next lines index into the result. A cut at the Else in the brackets
    // would leave a broken name and an Else branch, hence more than three lines.
    ASSERT_EQ(3u, expanded.size());
    EXPECT_EQ("    [a Else b] = 1", expanded[1]);
    EXPECT_EQ("End If", expanded[2]);
}

// A tab gives a fixed number of blanks, not the distance to a tab stop: at size 2 the one after x
// = 1 gives two, though it stands at offset 5.
TEST(LineReader, TabsBecomeBlanksOutsideLiteralsOnly) {
    // Taken literally, a size of 0 would turn Dim, tab, x into Dimx; one blank is the least a tab
    // may give.
    const OptionChanges size0 = [](FormatOptions &o) { o.IndentSize(0); };
    const OptionChanges sizeMinus1 = [](FormatOptions &o) { o.IndentSize(-1); };
    const OptionChanges size2 = [](FormatOptions &o) { o.IndentSize(2); };
    // Quotes protect a tab in code but not in a comment, so the Rem row loses the tab between its
    // quotes. A tab alone behind the last colon makes no statement, and that colon counts as a
    // trailing one.
    const std::vector<ReaderRow> rows = {
        {"tab in code and string", Defaults, {"\tx = \"a\tb\""}, {{"    x = \"a\tb\"", "", "K"}}},
        {"tab in a date literal",
         Defaults,
         {"d = #1/2/2000\t10:30#"},
         {{"d = #1/2/2000\t10:30#", "", "K"}}},
        {"tab in a comment", size2, {"x = 1\t' a\tb"}, {{"x = 1  ", "' a  b", "KM"}}},
        {"tab never becomes nothing", size0, {"Dim\tx"}, {{"Dim x", "", "K"}}},
        {"negative size", sizeMinus1, {"Dim\tx"}, {{"Dim x", "", "K"}}},
        {"tab after a colon",
         Defaults,
         {"x = 1:\ty = \"\t\""},
         {{"x = 1", "", "NK"}, {"    y = \"\t\"", "", "PK"}}},
        {"tabs in a Rem line", size2, {"\tRem\ta \"\t\""}, {{"  ", "Rem  a \"  \"", "M"}}},
        {"only a tab after the colon", Defaults, {"x = 1:\t"}, {{"x = 1", "", "NTK"}}},
    };
    for (const ReaderRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.logical, Read(row.physical, row.options));
    }
}

// The file's end ends a statement that asks for one more line: its last line
// keeps its mark, and the parts before it are joined as usual.
TEST(LineReader, ContinuationOnTheLastLineEndsWithTheFile) {
    // C tells of a join that took place, not of a mark: x = 1 _ as the sole line has no C, while x
    // = a + _ followed by b _ has it. Combine removes the inner mark and leaves the last, giving x
    // = a + b _ as the text.
    const std::vector<ReaderRow> rows = {
        {"code", Defaults, {"x = 1 _"}, {{"x = 1 _", "", "K"}}},
        {"comment", Defaults, {"' a _"}, {{"", "' a _", "M"}}},
        {"after a joined part", Defaults, {"x = a + _", "  b _"}, {{"x = a +\r\n  b _", "", "CK"}}},
        {"after a joined part, combined",
         Combine,
         {"x = a + _", "  b _"},
         {{"x = a + b _", "", "CK"}}},
        {"comment after code", Defaults, {"x = 1 ' a _"}, {{"x = 1 ", "' a _", "KM"}}},
        {"after a statement on the same line",
         Defaults,
         {"x = 1: y = 2 _"},
         {{"x = 1", "", "NK"}, {" y = 2 _", "", "PK"}}},
    };
    for (const ReaderRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.logical, Read(row.physical, row.options));
    }
}
