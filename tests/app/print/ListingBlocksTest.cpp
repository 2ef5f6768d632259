/*
 * Checks how the lines of a Visual Basic source are cut into headed blocks for a printed listing.
 * Most tests go through Blocks, which feeds a builder line by line and collects what its callback
 * receives, then compare the result with the expected blocks. One test calls the line classifier
 * directly, and the last repeats the cutting under a Japanese locale. A builder is Reset before
 * its first line and needs Finish after the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedLocale.h"
#include "print/ListingBlocks.h"

using namespace Sorvane;

namespace {

struct Block {
    std::string Heading;
    std::vector<std::string> Lines;
    bool operator==(const Block &) const = default;
};

// Lets GoogleTest print a block readably when a comparison fails, for example "[A [Sub]] | Sub A()
// | End Sub". It must stay in Block's namespace to be found by argument-dependent lookup.
std::ostream &operator<<(std::ostream &out, const Block &block) {
    out << "[" << block.Heading << "]";
    for (const std::string &line : block.Lines)
        out << " | " << line;
    return out;
}

std::vector<Block> Blocks(const std::vector<std::string> &lines) {
    std::vector<Block> blocks;
    // Stores copies in blocks by reference, so blocks is declared before the builder and outlives
    // it.
    ListingBlocks builder([&](const std::string &heading, const std::vector<std::string> &block) {
        blocks.push_back({heading, block});
    });
    builder.Reset();
    for (const std::string &line : lines)
        builder.HandleLine(line);
    // Hands over what is still held back. Without it a source with no procedures would lose its
    // end, since only here is it known that trailing comments belong to no later procedure.
    builder.Finish();
    return blocks;
}

} // namespace

TEST(ListingBlocks, SmallModuleCutsIntoDeclarationsAndProcedures) {
    // The Attribute line goes, and so do the blank lines between blocks. The comment above Main
    // moves into Main's block rather than ending the declarations, while the note after the last
    // procedure is dropped.
    std::vector<std::string> module = {
        "Attribute VB_Name = \"Module1\"",
        "Option Explicit",
        "Private mCount As Long",
        "",
        "' Entry point",
        "Public Sub Main()",
        "    mCount = 10 ' start",
        "    MsgBox \"Hi #1 & bye\"",
        "End Sub",
        "",
        "Private Function Parse(ByVal s As String) As Long",
        "    Parse = &HFF",
        "End Function",
        "' trailing note",
    };
    std::vector<Block> expected = {
        {"(Declarations)", {"Option Explicit", "Private mCount As Long"}},
        {"Main [Sub]",
         {"' Entry point", "Public Sub Main()", "    mCount = 10 ' start",
          "    MsgBox \"Hi #1 & bye\"", "End Sub"}},
        {"Parse [Function]",
         {"Private Function Parse(ByVal s As String) As Long", "    Parse = &HFF", "End Function"}},
    };
    EXPECT_EQ(expected, Blocks(module));
}

TEST(ListingBlocks, LinesTheLanguageKeepsForItselfAreLeftOut) {
    struct Case {
        const char *Name;
        // Where a letter after a hex escape is itself a hex digit it is escaped too, as \x64 for
        // d, because the compiler would otherwise read it into the escape before it.
        std::vector<std::string> Lines;
        std::vector<Block> Expected;
    };
    // A form's header nests, so the inner End must not close it: code starts only after the
    // outermost one. Inside a procedure only its own kind of End closes the block, which is why
    // Function F() and End Function stay within Sub A. Code after the first procedure but outside
    // any gets an empty heading, as #Else does, whereas before the first it belongs to the
    // declarations. A blank line between a leading comment and its procedure is kept.
    const Case cases[] = {
        {"form",
         {"VERSION 5.00", "Object = \"{831FDD16}#2.0#0\"; \"MSCOMCTL.OCX\"", "Begin VB.Form Form1",
          "   Caption = \"Form1\"", "   Begin VB.CommandButton cmdOK", "      BeginProperty Font",
          "         Name = \"Arial\"", "      EndProperty", "   End", "End",
          "Attribute VB_Name = \"Form1\"", "Attribute VB_Exposed = False", "Option Explicit"},
         {{"(Declarations)", {"Option Explicit"}}}},
        {"class",
         {"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
          "Attribute VB_Name = \"Class1\"", "Option Explicit"},
         {{"(Declarations)", {"Option Explicit"}}}},
        {"attribute inside a procedure",
         {"Public Property Get Value() As Long", "Attribute Value.VB_UserMemId = 0",
          "    Value = 1", "End Property"},
         {{"Value [Property Get]",
           {"Public Property Get Value() As Long", "    Value = 1", "End Property"}}}},
        {"only comments before the first procedure",
         {"' about", "", "Sub Main()", "End Sub"},
         {{"Main [Sub]", {"' about", "", "Sub Main()", "End Sub"}}}},
        {"no procedures keeps its trailing comments",
         {"Option Explicit", "Dim x As Long", "' the end"},
         {{"(Declarations)", {"Option Explicit", "Dim x As Long", "' the end"}}}},
        {"nothing after the header", {"VERSION 1.0 CLASS", "BEGIN", "END"}, {}},
        {"header continued over two lines",
         {"Public Function Long_(ByVal a As Long, _", "    ByVal b As Long) As Long",
          "End Function"},
         {{"Long_ [Function]",
           {"Public Function Long_(ByVal a As Long, _", "    ByVal b As Long) As Long",
            "End Function"}}}},
        {"Static goes on like Public",
         {"Private Static Sub Tick()", "    n = n + 1", "End Sub"},
         {{"Tick [Sub]", {"Private Static Sub Tick()", "    n = n + 1", "End Sub"}}}},
        {"code between procedures prints after the first, without a heading",
         {"#If DEBUG Then", "Sub A()", "End Sub", "#Else", "' B's note", "Sub B()", "End Sub",
          "#End If", "' trailing", ""},
         {{"(Declarations)", {"#If DEBUG Then"}},
          {"A [Sub]", {"Sub A()", "End Sub"}},
          {"", {"#Else"}},
          {"B [Sub]", {"' B's note", "Sub B()", "End Sub"}},
          {"", {"#End If"}}}},
        {"stray lines print where they stand",
         {"End Sub", "Sub A()", "Function F()", "End Function", "End Sub"},
         {{"(Declarations)", {"End Sub"}},
          {"A [Sub]", {"Sub A()", "Function F()", "End Function", "End Sub"}}}},
        {"End Property closes a Property Let",
         {"Public Property Let Value(ByVal v As Long)", "End Property", "Sub X()", "End Sub"},
         {{"Value [Property Let]", {"Public Property Let Value(ByVal v As Long)", "End Property"}},
          {"X [Sub]", {"Sub X()", "End Sub"}}}},
        // Names in a national code page: Polish (Windows-1250) and Japanese
        // (Shift-JIS) bytes are part of the name, up to the "(".
        {"national letters in names",
         {"Sub Powitanie\xA3\xF3\x64\x9F()", "End Sub", "Sub \x88\xA5\x8E\x41(a)", "End Sub"},
         {{"Powitanie\xA3\xF3\x64\x9F [Sub]", {"Sub Powitanie\xA3\xF3\x64\x9F()", "End Sub"}},
          {"\x88\xA5\x8E\x41 [Sub]", {"Sub \x88\xA5\x8E\x41(a)", "End Sub"}}}},
        {"a procedure without its end prints at the end of the file",
         {"Sub A()", "    x = 1"},
         {{"A [Sub]", {"Sub A()", "    x = 1"}}}},
        {"a comment continued with _ belongs to the comments above a procedure",
         {"Dim x", "' one _", "  two", "Sub A()", "End Sub"},
         {{"(Declarations)", {"Dim x"}}, {"A [Sub]", {"' one _", "  two", "Sub A()", "End Sub"}}}},
    };
    // Every case gets a new builder through Blocks, so no state passes from one to the next.
    for (const Case &c : cases)
        EXPECT_EQ(c.Expected, Blocks(c.Lines)) << c.Name;
}

TEST(ListingBlocks, ClassifiesLinesAndNamesProcedures) {
    struct Row {
        const char *Line;
        PrintLineKind Kind;
        const char *Name;
    };
    // Keywords match in any case and may be parted by tabs. Property starts a procedure only with
    // Get, Let or Set after it, so "Property = 1" is ordinary code, and Rem must be a whole word,
    // so "Remark = 1" is no comment. Lines that start no procedure leave the name empty.
    const Row rows[] = {
        {"Public Property Get Value() As Long", plkPropertyGetStart, "Value"},
        {"Friend Function Parse(ByVal s As String) As Long", plkFunctionStart, "Parse"},
        {"Private Sub Form_Load()", plkSubStart, "Form_Load"},
        {"Property Set Item(o As Object)", plkPropertySetStart, "Item"},
        {"Public\tProperty\tLet X(v)", plkPropertyLetStart, "X"},
        {"Private Static Function F()", plkFunctionStart, "F"},
        {"End Sub", plkEndSub, ""},
        {"end function", plkEndFunction, ""},
        {"End Property", plkEndProperty, ""},
        {"End If", plkOther, ""},
        {"Exit Sub", plkOther, ""},
        {"Set x = Nothing", plkOther, ""},
        {"Property = 1", plkOther, ""},
        {"Rem note", plkComment, ""},
        {"Rem", plkComment, ""},
        {"   ' note", plkComment, ""},
        {"Remark = 1", plkOther, ""},
        {"", plkOther, ""},
    };
    for (const Row &row : rows) {
        // The callback does nothing, as this test looks only at the classifier's answer.
        ListingBlocks blocks([](const std::string &, const std::vector<std::string> &) {});
        blocks.Reset();
        // Declared inside the loop, so a name found in one row cannot reach the next.
        std::string name;
        EXPECT_EQ(row.Kind, blocks.ClassifyPrintLine(row.Line, name)) << row.Line;
        EXPECT_EQ(row.Name, name) << row.Line;
    }
}

// Under a double-byte code page a name's characters are read whole: a trail
// byte that is "\\" or "(" is still part of the name (Shift-JIS 表 is 95 5C,
// ソ is 83 5C), and the name is never cut after a lead byte.
TEST(ListingBlocks, DoubleByteNamesAreReadByCharacters) {
    // Must be in force before Blocks runs, since the same bytes split into characters differently
    // under another code page.
    TestSupport::ScopedLocale japanese("ja_JP.UTF-8");
    // The literal is split before 0 because "\x5C0" would be read as one escape. The bytes pair up
    // as 95 5C, 8E A6 and 83 5C, followed by a plain 0, so the name ends at the "(" after that
    // digit.
    const std::string name = "\x95\x5C\x8E\xA6\x83\x5C"
                             "0";
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(
        (std::vector<Block>{{name + " [Function]",
                             {"Private Function " + name + "(ByVal a As Long)", "End Function"}}}),
        Blocks({"Private Function " + name + "(ByVal a As Long)", "End Function"}));
}
