// The one reading of the language's lexical rules that the reader and every
// pass use.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ScopedLocale.h"
#include "format/CodeScanner.h"

using namespace Sorvane;

TEST(CodeScanner, LiteralsAndBracketedNamesEndWhereTheLanguageEndsThem) {
    struct Row {
        std::string text;
        std::size_t pos;
        Literal::Type kind;
        std::size_t end;
        bool closed;
    };
    const std::vector<Row> rows = {
        {"s = \"a\" & b", 4, Literal::String, 7, true},
        {"s = \"say \"\"hi\"\"\" & b", 4, Literal::String, 16, true},
        {"s = \"open", 4, Literal::String, 9, false},
        {"s = \"open\"\"", 4, Literal::String, 11, false},
        {"d = #1/2/2000# + 1", 4, Literal::Date, 14, true},
        {"If d = #10:30 AM# Then", 7, Literal::Date, 17, true},
        // After a name a "#" is a type character, whatever follows it.
        {"x = a#10:30#", 5, Literal::None, 5, false},
        {"x = 1# + 2#", 5, Literal::None, 5, false},
        {"Print #1, x", 6, Literal::None, 6, false},
        {"x = #not a date#", 4, Literal::None, 4, false},
        {"x = b", 4, Literal::None, 4, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        Literal literal = LiteralAt(row.text, row.pos);
        EXPECT_EQ(row.kind, literal.Kind);
        EXPECT_EQ(row.end, literal.End);
        EXPECT_EQ(row.closed, literal.Closed);
    }

    Literal name = BracketedNameAt("x = [My Field] + 1", 4);
    EXPECT_EQ(Literal::Name, name.Kind);
    EXPECT_EQ(14u, name.End);
    EXPECT_EQ(9u, BracketedNameAt("x = [open", 4).End);
    EXPECT_EQ(Literal::None, BracketedNameAt("x = y", 4).Kind);
}

TEST(CodeScanner, TheCursorStepsOverLiteralsAndBracketedNamesWhole) {
    struct Row {
        std::string text;
        std::vector<std::string> steps;
    };
    const std::vector<Row> rows = {
        {"[x'y]", {"[x'y]"}},
        {"[a:b]=1", {"[a:b]", "=", "1"}},
        {"[a _ b]", {"[a _ b]"}},
        {"x=[a:b]:", {"x", "=", "[a:b]", ":"}},
        {"rs![My Field]'", {"r", "s", "!", "[My Field]", "'"}},
        // Inside a literal a "[" is just text; after it the walk goes on.
        {"\"[a\" & [b]", {"\"[a\"", " ", "&", " ", "[b]"}},
        {"#1/2/2000# + [c'd]", {"#1/2/2000#", " ", "+", " ", "[c'd]"}},
        {"x = [open", {"x", " ", "=", " ", "[open"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<std::string> steps;
        for (CodeCursor at(row.text); !at.AtEnd(); at.Next())
            steps.push_back(row.text.substr(at.Pos(), at.End() - at.Pos()));
        EXPECT_EQ(row.steps, steps);
    }
}

// The steps a cursor takes over text: a character of code as itself, a
// literal or name as its kind and text in brackets.
std::string StepsOf(std::string_view text) {
    static constexpr const char *Kinds[] = {"", "S", "D", "N"};
    std::string steps;
    for (CodeCursor cursor(text); !cursor.AtEnd(); cursor.Next()) {
        if (cursor.InCode())
            steps += cursor.Char();
        else
            steps.append("<")
                .append(Kinds[cursor.Step().Kind])
                .append(":")
                .append(text.substr(cursor.Pos(), cursor.End() - cursor.Pos()))
                .append(">");
    }
    return steps;
}

TEST(CodeCursor, StepsOverLiteralsAndNames) {
    struct Row {
        const char *text;
        const char *steps;
    };
    const Row rows[] = {
        {"a = 1", "a = 1"},
        {"s = \"a:b\" : t", "s = <S:\"a:b\"> : t"},
        {"s = \"say \"\"hi\"\"\"", "s = <S:\"say \"\"hi\"\"\">"},
        {"s = \"open", "s = <S:\"open>"},
        {"d = #1/2/2000#, x", "d = <D:#1/2/2000#>, x"},
        // A type character, not a date.
        {"x = a#, b", "x = a#, b"},
        {"x = [a:b] ' c", "x = <N:[a:b]> ' c"},
        {"x = [open", "x = <N:[open>"},
        {"", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.steps, StepsOf(row.text));
    }
}

// A "[" opens a name only where a name may begin: at the start, or after a
// blank, an operator, "(", ",", ".", "!", ":" or ";". Elsewhere it is a
// character of code and hides nothing.
TEST(CodeCursor, ABracketOpensANameOnlyWhereANameMayBegin) {
    struct Row {
        const char *text;
        const char *steps;
    };
    const Row rows[] = {
        {"[a b]", "<N:[a b]>"},
        {"f([a b],[c])", "f(<N:[a b]>,<N:[c]>)"},
        {"x.[a]![b]", "x.<N:[a]>!<N:[b]>"},
        {"x=[a]&[b]*[c]", "x=<N:[a]>&<N:[b]>*<N:[c]>"},
        {"x:[a]", "x:<N:[a]>"},
        {"x[y", "x[y"},
        {"x[y] ' c]", "x[y] ' c]"},
        {"a(1)[b]", "a(1)[b]"},
        {"\"s\"[b]", "<S:\"s\">[b]"},
        {"x = 1[b'c]", "x = 1[b'c]"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.steps, StepsOf(row.text));
    }
    EXPECT_EQ(Literal::None, BracketedNameAt("x[y]", 1).Kind);
}

// Under a double-byte code page a lead byte and its trail byte are one step
// of code, whatever the trail byte would be alone: "[" and "]" in it neither
// open nor close a name, "@" is no type character. Under a single-byte code
// page the same bytes are characters of their own.
TEST(CodeCursor, ADoubleByteCharacterIsOneStep) {
    struct Row {
        const char *locale;
        std::string text;
        std::vector<std::string> steps;
    };
    // Windows-932: "ー" 81 5B, "転" 93 5D, "察" 8E 40; Windows-936: "乗" 81 5D;
    // Windows-949: "갂" 81 41; Windows-950: "丐" A4 5D, "乂" A4 5B.
    const std::vector<Row> rows = {
        {"ja_JP.UTF-8", "x\x81\x5B\x93\x5D'", {"x", "\x81\x5B", "\x93\x5D", "'"}},
        {"ja_JP.UTF-8", "[\x93\x5D]'", {"[\x93\x5D]", "'"}},
        {"ja_JP.UTF-8", "a\x8E\x40", {"a", "\x8E\x40"}},
        {"zh_CN.UTF-8", "[\x81\x5D]'", {"[\x81\x5D]", "'"}},
        {"ko_KR.UTF-8", "\x81\x41:", {"\x81\x41", ":"}},
        {"zh_TW.UTF-8", "\xA4\x5B\xA4\x5D'", {"\xA4\x5B", "\xA4\x5D", "'"}},
        // A lead byte before a byte that ends no character stands alone.
        {"ja_JP.UTF-8", "\"\xE9\"'", {"\"\xE9\"", "'"}},
        {"ja_JP.UTF-8", "\xE9 [a]", {"\xE9", " ", "[a]"}},
        {"ja_JP.UTF-8", "[\x93]]'", {"[\x93]]", "'"}},
        {"en_US.UTF-8", "[\x93]]'", {"[\x93]", "]", "'"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.text);
        TestSupport::ScopedLocale locale(row.locale);
        std::vector<std::string> steps;
        for (CodeCursor at(row.text); !at.AtEnd(); at.Next())
            steps.push_back(row.text.substr(at.Pos(), at.End() - at.Pos()));
        EXPECT_EQ(row.steps, steps);
    }
}

// The names and the characters before a position are read by characters:
// a trail byte that is a letter, "_" or "@" belongs to its character.
TEST(CodeScanner, NamesAreReadByCharacters) {
    TestSupport::ScopedLocale locale("ja_JP.UTF-8");
    // "警察" 8C 78 8E 40, then "@".
    const std::string name = "a\x8C\x78\x8E\x40";
    const std::string text = "x = " + name + "@ + 1";
    EXPECT_EQ(4 + name.size(), NameEnd(text, 4));
    EXPECT_EQ(4u, NameStart(text, 4 + name.size()));
    EXPECT_TRUE(IsNameCharacterBefore(text, 4 + name.size()));
    EXPECT_EQ(4 + name.size() - 2, CharacterBefore(text, 4 + name.size()));
    // After "察" a "#" is a type character, not the start of a date.
    EXPECT_EQ(Literal::None, LiteralAt("x = \x8E\x40#1/2/2000#", 6).Kind);
}

TEST(CodeScanner, CommentsContinuationsAndDirectives) {
    EXPECT_TRUE(IsRemAt("Rem", 0));
    EXPECT_TRUE(IsRemAt("  REM a note", 2));
    EXPECT_TRUE(IsRemAt("rem\ttab", 0));
    EXPECT_FALSE(IsRemAt("Remark = 1", 0));
    EXPECT_FALSE(IsRemAt("Re", 0));
    EXPECT_FALSE(IsRemAt("x", 5));

    EXPECT_EQ(5u, ContinuationMark("x = 1 _"));
    EXPECT_EQ(5u, ContinuationMark("x = 1 _   "));
    EXPECT_EQ(0u, ContinuationMark(" _"));
    EXPECT_EQ(std::string_view::npos, ContinuationMark("x = a_"));
    EXPECT_EQ(0u, ContinuationMark("_"));
    EXPECT_EQ(0u, ContinuationMark("_  "));
    EXPECT_EQ(std::string_view::npos, ContinuationMark(""));

    EXPECT_TRUE(IsDirective("  #If DEBUG Then"));
    EXPECT_FALSE(IsDirective("x = #1/2/2000#"));
    EXPECT_FALSE(IsDirective("   "));
}

TEST(CodeScanner, DateLiteralsFollowTheLanguageNotTheLocale) {
    struct Row {
        std::string text;
        bool date;
    };
    const std::vector<Row> rows = {
        {"1/2/2000", true},
        {"12/31/1999", true},
        {"2000-01-02", true},
        {"1-2-2000", true},
        {"12:30", true},
        {"12:30:00", true},
        {"10:30:00 AM", true},
        {"10 PM", true},
        {"1/2/2000 10:30:00 PM", true},
        {"Jan 2, 2000", true},
        {"2 January 2000", true},
        {"2-Jan-2000", true},
        {" 1/2/2000 ", true},
        {"", false},
        {"1", false},
        {"2.0", false},
        {"1.2.2000", false},
        {"1, a: Print ", false},
        {"1: Close ", false},
        {" = 1 Then y", false},
        {"\": t = \"", false},
        {"12:", false},
        {"Jan", false},
        {"ab 1", false},
        {"12345/1/1", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.date, IsDateLiteral(row.text));
    }
}
