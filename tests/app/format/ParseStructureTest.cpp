/*
 * Tests the structure pass, which takes line numbers off, recognises labels and header lines, and
 * splits or keeps statements joined by colons. Structure reads physical lines into FormatLines,
 * runs the pass alone over them and writes each resulting line as a string, so flags and kinds
 * that never reach the formatted text can be compared. The table in FormatCases goes through
 * VerifyFormat instead and compares source lines with formatted lines. A behaviour often appears
 * in both forms, so a changed rule usually needs its flag strings and its table rows changed
 * together.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"
#include "format/PassProgress.h"
#include "format/passes/ParseStructure.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::OptionChanges;
using TestSupport::VerifyFormat;

namespace {

// Every case runs with indentation off, so only this pass's work shows.
OptionChanges With(OptionChanges more = {}) {
    // The change is captured by value because the lambda is returned and called after the
    // parameter is gone; a reference would dangle.
    return [more](FormatOptions &o) {
        // Indentation goes off before the row's own change runs, so a change that sets Indent
        // itself has the last word.
        o.Indent(false);
        // With() leaves the change empty, and an empty one must not be called.
        if (more)
            more(o);
    };
}

// Splitting stops at a single-line If: "x = 1: If a Then b Else c: d" is cut before the If, but d
// stays on its line because it belongs to the Else branch.
const OptionChanges SplitStatement = [](FormatOptions &o) { o.SplitStatement(true); };
// A label's colon has its own option, apart from the colons between statements. Splitting "L0:
// Beep: x = 1" into three lines takes both.
const OptionChanges SplitLabel = [](FormatOptions &o) { o.SplitLabel(true); };
// This is a request the pass may decline for a line. A number stays when a statement jumps to it,
// when the code reads Erl, or when it keeps a call followed by a colon, as in "10 Beep: x = 1",
// from turning into a label.
const OptionChanges RemoveLineNumbers = [](FormatOptions &o) { o.RemoveLineNumbers(true); };
// The line goes in after a closed header and its Attribute lines, or first when there are none. It
// is not added when the module has one in whatever case, as with "option explicit", nor when a
// header block is still open, as with two Begin lines and one End.
const OptionChanges AddOptionExplicit = [](FormatOptions &o) { o.AddOptionExplicit(true); };
const OptionChanges Combine = [](FormatOptions &o) { o.Continuation(cmCombine); };

// The lines after the structure pass, written as "text|line number|flags",
// flags: H NoFormat, D deleted, N ChainNext, P ChainPrevious, C Continued,
// then ":" and the kind when it is not 0.
std::vector<std::string> Structure(const std::vector<std::string> &physical,
                                   const OptionChanges &changes = {}) {
    // With is not needed here: no later pass runs, so the blanks in the results are those the
    // reader and the structure pass leave.
    FormatOptions options = TestSupport::OptionsWith({changes});
    // The list and the progress object are new for each call, so one expectation cannot influence
    // the next.
    FormatLines lines;
    PassProgress progress;
    // Reading has to come first, since the pass works on the FormatLines in this list and changes
    // them in place. The options go to both steps and must be the same object's settings for the
    // two to agree.
    TestSupport::ReadLogical(physical, options, lines, progress);
    Passes::ParseStructure().Run(lines, options, progress);
    std::vector<std::string> result;
    // Deleted lines are listed as well, so the result can have more entries than the formatted
    // text would have lines.
    for (const FormatLine &line : lines) {
        // The letters are appended in the fixed order H, D, N, P, C. Expected strings must follow
        // it: a deleted header piece in the middle of a chain reads "HDNP", not "NPHD".
        std::string flags;
        if (line.NoFormat)
            flags += 'H';
        if (line.Delete())
            flags += 'D';
        // In a chain left whole, the flags mark the colons between neighbours: "If a Then b: c: d"
        // gives N, then NP, then P. The colons are not part of the texts, so losing a flag here
        // would lose the colon.
        if (line.ChainNext)
            flags += 'N';
        if (line.ChainPrevious)
            flags += 'P';
        if (line.Continued)
            flags += 'C';
        // The kind is written as its numeric value, so reordering the enumeration breaks the
        // expected strings below even when the formatting stays the same.
        if (line.Kind != skNone)
            flags += ":" + std::to_string(line.Kind);
        // An empty line number leaves two bars side by side: "ErrHandler||N:31" is the text
        // "ErrHandler", no number, chained to the next line, kind 31.
        result.push_back(line.Text + "|" + line.LineNumber + "|" + flags);
    }
    return result;
}

} // namespace

TEST(ParseStructure, LineNumbersAreTakenOffAndKeepTheColumn) {
    // Blanks replace the digits: "10 x = 1" becomes three blanks and "x = 1", two for the digits
    // and one that was there. With "20    ' c", two digits and four blanks leave six, and the
    // comment is not in the text. Digits after leading blanks, or followed by a point as in "1.5",
    // are not a line number. Before a colon, "10" is a label of kind 31, like a named one.
    EXPECT_EQ(
        (std::vector<std::string>{"   x = 1|10|", "  10 x = 1||", "  |10|", "1.5 x||", "      |20|",
                                  "  |30|", "10||N:31", " x = 1||P"}),
        Structure({"10 x = 1", "  10 x = 1", "10", "1.5 x", "20    ' c", "30' c", "10: x = 1"}));
    // Removal empties only the number field; the texts are the same as above, so the statement
    // keeps its column either way.
    EXPECT_EQ((std::vector<std::string>{"   x = 1||", "  ||", "      ||"}),
              Structure({"10 x = 1", "10", "20    ' c"}, RemoveLineNumbers));
}

TEST(ParseStructure, HeaderLinesAreOutOfReach) {
    // The option asks for Option Explicit, but the module has it, so no line is added. The
    // Attribute line inside the procedure is marked H like those of the header, although the lines
    // around it are ordinary code with kinds. The comment after MultiUse is not in the text, while
    // the two blanks before it are.
    EXPECT_EQ(
        (std::vector<std::string>{"VERSION 1.0 CLASS||H", "BEGIN||H", "  MultiUse = -1  ||H",
                                  "END||H", "Attribute VB_Name = \"C\"||H", "Option Explicit||:34",
                                  "Sub A()||:7", "Attribute A.VB_UserMemId = 0||H", "End Sub||:8"}),
        Structure({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                   "Attribute VB_Name = \"C\"", "Option Explicit", "Sub A()",
                   "Attribute A.VB_UserMemId = 0", "End Sub"},
                  AddOptionExplicit));
}

TEST(ParseStructure, CutHeaderStatementsAreJoinedBack) {
    // A colon cuts header lines too, as in "F.frx":0000, though there it separates no statements.
    // The first piece gets the full text back, including a trailing colon, and carries no N. The
    // pieces joined to it stay in the list with their own text, marked D so that they are not
    // written a second time.
    EXPECT_EQ(
        (std::vector<std::string>{"Begin VB.Form F||H", "   Icon = \"F.frx\":0000 ||H",
                                  "0000 ||HDP", "   A = 1: B = 2:||H", " B = 2||HDNP", "End||H"}),
        Structure({"Begin VB.Form F", "   Icon = \"F.frx\":0000 'c", "   A = 1: B = 2:", "End"}));
}

TEST(ParseStructure, ChainsLabelsAndKinds) {
    // Label and statement stay two entries even when they share a line; only N and P tell that
    // they belong together.
    EXPECT_EQ((std::vector<std::string>{"ErrHandler||N:31", " Resume Next||P:30"}),
              Structure({"ErrHandler: Resume Next"}));
    // Splitting clears the flags and leaves the texts alone. The blank after the colon stays with
    // the statement, which is why the table expects " Resume Next" while indentation is off.
    EXPECT_EQ((std::vector<std::string>{"ErrHandler||:31", " Resume Next||:30"}),
              Structure({"ErrHandler: Resume Next"}, SplitLabel));
    // Unlike a statement after a label, a split statement takes the indentation of the first: the
    // one blank before "y = 2" becomes two.
    EXPECT_EQ((std::vector<std::string>{"  x = 1||", "  y = 2||"}),
              Structure({"  x = 1: y = 2"}, SplitStatement));
    // All three statements depend on the condition. Put on lines of their own, c and d would run
    // whether or not a holds, so the chain survives the option.
    EXPECT_EQ((std::vector<std::string>{"  If a Then b||N:14", " c||NP", " d||P"}),
              Structure({"  If a Then b: c: d"}, SplitStatement));
    // The colon right after Then still makes this a single-line If, so b must stay chained to it.
    EXPECT_EQ((std::vector<std::string>{"If a Then||N:14", " b||P"}),
              Structure({"If a Then: b"}, SplitStatement));
    // The underscore, the line break and the next line's indentation shrink to one blank, and the
    // C flag is gone. After a dot not even that blank is left: the table turns "obj. _" and
    // "Child" into "obj.Child".
    EXPECT_EQ((std::vector<std::string>{"x = a + b||"}), Structure({"x = a + _", "  b"}, Combine));
    // Uncombined, both physical lines share one entry. The blank and underscore give way to a line
    // break inside the text, and the second line keeps its indentation, so code that measures or
    // searches the text of a C line must expect breaks in it.
    EXPECT_EQ((std::vector<std::string>{"x = a +\r\n  b||C"}), Structure({"x = a + _", "  b"}));
}

// Where a numbered line is indented, the number uses up part of the indentation. With four blanks,
// "10 y = 2" gets two after its number, so y stands in column five; "1000" fills all four, and one
// blank is added to keep it apart from x.
TEST(ParseStructure, FormatCases) {
    // A row holds a name, the option changes, the source lines and the expected lines, and some
    // rows add a further option change. Rows built by With show the text without indentation.
    // Those that give {} or a bare change leave it on, and check that the numbers, labels and
    // single-line Ifs found by this pass are also indented properly; wrapping such a row in With
    // would change its expected lines.
    const std::vector<FormatCase> rows = {
        {"near identity",
         With(),
         {"Attribute VB_Name = \"M\"", "\tSub A() ' c", "x = 1:", "y = \"a:b\" ' 'q", "10 z = 2",
          "End Sub"},
         {"Attribute VB_Name = \"M\"", "    Sub A() ' c", "x = 1", "y = \"a:b\" ' 'q", "10 z = 2",
          "End Sub"}},
        {"statements stay together by default",
         With(),
         {"Sub A()", "    x = 1:   y = 2", "End Sub"},
         {"Sub A()", "    x = 1:   y = 2", "End Sub"},
         SplitStatement},
        {"an Attribute word after a colon is a statement like any other",
         With(),
         {"Attribute VB_Name = \"M\"", "Sub A()", "    c = 3: Attribute d: e", "End Sub"},
         {"Attribute VB_Name = \"M\"", "Sub A()", "    c = 3: Attribute d: e", "End Sub"},
         SplitStatement},
        {"statements split with the first one's indentation",
         With(SplitStatement),
         {"Sub A()", "    x = 1: y = 2", "End Sub"},
         {"Sub A()", "    x = 1", "    y = 2", "End Sub"}},
        {"label stays with its statement",
         With(),
         {"ErrHandler: Resume Next"},
         {"ErrHandler: Resume Next"},
         SplitLabel},
        {"label split from its statement",
         With(SplitLabel),
         {"ErrHandler: Resume Next", "L2:", "x = 1"},
         {"ErrHandler:", " Resume Next", "L2:", "x = 1"}},
        // At the start of its own line, "Beep:" would be a label, and the
        // call would be gone.
        {"a call after a label stays with it",
         With(SplitLabel),
         {"L0: Beep: x = 1", "L1: DoIt: ' c", "L2: L3: x = 1", "L4: Beep:"},
         {"L0: Beep: x = 1", "L1: DoIt: ' c", "L2: L3: x = 1", "L4:", " Beep"}},
        {"a call after a label split from both",
         With([](FormatOptions &o) {
             o.SplitLabel(true);
             // This cuts the colon after Beep, so Beep can stand on its own line and still be a
             // call. In the row above, where this option is missing, that colon remains and holds
             // the label back as well.
             o.SplitStatement(true);
         }),
         {"L0: Beep: x = 1"},
         {"L0:", " Beep", " x = 1"}},
        {"line numbers kept",
         With(),
         {"10 x = 1", "20  y = 2"},
         {"10 x = 1", "20  y = 2"},
         RemoveLineNumbers},
        {"line numbers removed", With(RemoveLineNumbers), {"10 x = 1"}, {"   x = 1"}},
        // Erl reports the number of the line that failed.
        {"line numbers stay where Erl reads them",
         With(RemoveLineNumbers),
         {"10 x = 1", "20 Debug.Print Erl, \"Erl\" ' Erl"},
         {"10 x = 1", "20 Debug.Print Erl, \"Erl\" ' Erl"}},
        {"Erl only in literals and comments",
         With(RemoveLineNumbers),
         {"10 x = 1", "20 Debug.Print \"Erl\" ' Erl", "30 y = Erl2"},
         {"   x = 1", "   Debug.Print \"Erl\" ' Erl", "   y = Erl2"}},
        // Without its number, "Beep:" would be a label and the call gone.
        {"a line number that keeps a call from being a label",
         With(RemoveLineNumbers),
         {"10 Beep: x = 1", "20 Beep:", "30 x = 1: Beep: y = 2"},
         {"10 Beep: x = 1", "20 Beep:", "   x = 1: Beep: y = 2"}},
        // Without its number, the jump to it would lead nowhere.
        {"a line number that a statement jumps to stays",
         With(RemoveLineNumbers),
         {"For x = 1 To 3", "If x < 2 Then GoTo 1", "1       Next x", "On Error GoTo 0100",
          "On n GoSub 10, 20", "If a Then 30 Else 40", "100 Resume Next", "10 Return", "20 Return",
          "30 Resume 50", "40 s = \"GoTo 60\" ' GoTo 70", "50 x = 1", "60 y = 1", "70 z = 1"},
         {"For x = 1 To 3", "If x < 2 Then GoTo 1", "1       Next x", "On Error GoTo 0100",
          "On n GoSub 10, 20", "If a Then 30 Else 40", "100 Resume Next", "10 Return", "20 Return",
          "30 Resume 50", "40 s = \"GoTo 60\" ' GoTo 70", "50 x = 1", "   y = 1", "   z = 1"}},
        // The number stays where line numbers stand, so that the next run
        // finds it there again.
        {"a line number that stays, with the statement indented after it",
         [](FormatOptions &o) { o.RemoveLineNumbers(true); },
         {"Sub A()", "For x = 1 To 3", "If x < 2 Then GoTo 1", "1       Next x", "End Sub"},
         {"Sub A()", "    For x = 1 To 3", "        If x < 2 Then GoTo 1", "1   Next x",
          "End Sub"}},
        // The number takes the place of the indentation, but never of the
        // blank that keeps it apart from its statement.
        {"a line number never touches its statement",
         {},
         {"Sub A()", "1000 x = 1", "10 y = 2", "End Sub"},
         {"Sub A()", "1000 x = 1", "10  y = 2", "End Sub"}},
        {"a line number as wide as the indentation",
         [](FormatOptions &o) { o.IndentSize(2); },
         {"Sub A()", "10 x = 1", "End Sub"},
         {"Sub A()", "10 x = 1", "End Sub"}},
        // A number alone on its line, or before a comment or a label, is a
        // line number all the same: it stands where line numbers stand.
        {"a line number alone, before a comment and before a label",
         {},
         {"Sub A()", "If x Then", "380", "390   '----", "400 ErrHandler:", "410 y = 1", "End If",
          "End Sub"},
         {"Sub A()", "    If x Then", "380", "390     '----", "400 ErrHandler:", "410     y = 1",
          "    End If", "End Sub"}},
        {"line numbers removed before a comment and alone",
         RemoveLineNumbers,
         {"Sub A()", "50010     ' Check revision", "380", "x = 1", "End Sub"},
         {"Sub A()", "    ' Check revision", "    ", "    x = 1", "End Sub"}},
        {"a line number alone that a statement jumps to stays",
         RemoveLineNumbers,
         {"Sub A()", "GoTo 380", "380", "390 ' c", "400 ErrHandler:", "End Sub"},
         {"Sub A()", "    GoTo 380", "380", "    ' c", "400 ErrHandler:", "End Sub"}},
        {"a line with only its number is no blank line",
         [](FormatOptions &o) {
             // Once its number is taken off, the text of "380" is only blanks. Whatever counts
             // blank lines has to look at the number too, or the line would be dropped together
             // with a possible jump target.
             o.BlankLineLimit(true);
             // A limit of zero lets no blank line through, so the empty line before "380" goes
             // while both "380" lines stay.
             o.BlankLineLimitCount(0);
             // Inserting blank lines is on at the same time, yet the expected text has none: the
             // limit of zero also holds for inserted lines.
             o.InsertBlankLine(3, true);
         },
         {"Sub A()", "x = 1", "", "380", "End Sub", "380"},
         {"Sub A()", "    x = 1", "380", "End Sub", "380"}},
        {"what is not a line number",
         With(),
         {"  10 x = 1", "10", "1.5 x"},
         {"  10 x = 1", "10", "1.5 x"}},
        {"Option Explicit after a class header",
         With(AddOptionExplicit),
         {"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
          "Attribute VB_Name = \"C\"", "Sub A()", "End Sub"},
         {"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
          "Attribute VB_Name = \"C\"", "Option Explicit", "Sub A()", "End Sub"},
         [](FormatOptions &o) { o.AddOptionExplicit(false); }},
        {"Option Explicit first in a module of code",
         With(AddOptionExplicit),
         {"Sub A()", "End Sub"},
         {"Option Explicit", "Sub A()", "End Sub"}},
        {"Option Explicit after the attribute lines",
         With(AddOptionExplicit),
         {"Attribute VB_Name = \"M\"", "Attribute VB_Ext_KEY = \"x\"", "Sub A()", "End Sub"},
         {"Attribute VB_Name = \"M\"", "Attribute VB_Ext_KEY = \"x\"", "Option Explicit", "Sub A()",
          "End Sub"}},
        {"an attribute inside a procedure is not the header's",
         With(AddOptionExplicit),
         {"Attribute VB_Name = \"C\"", "Property Get V()", "Attribute V.VB_UserMemId = 0",
          "End Property"},
         {"Attribute VB_Name = \"C\"", "Option Explicit", "Property Get V()",
          "Attribute V.VB_UserMemId = 0", "End Property"}},
        {"Option Explicit already there",
         With(AddOptionExplicit),
         {"option explicit", "Sub A()", "End Sub"},
         {"option explicit", "Sub A()", "End Sub"}},
        {"Option Explicit into an empty file", With(AddOptionExplicit), {}, {"Option Explicit"}},
        {"Option Explicit never before a version line",
         With(AddOptionExplicit),
         {"VERSION 1.0 CLASS", "Sub A()", "End Sub"},
         {"VERSION 1.0 CLASS", "Option Explicit", "Sub A()", "End Sub"}},
        {"no Option Explicit inside an unfinished form header",
         With(AddOptionExplicit),
         {"VERSION 5.00", "Begin VB.Form F", "Begin VB.Label L", "End", "Attribute VB_Name = \"F\"",
          "Sub A()", "End Sub"},
         {"VERSION 5.00", "Begin VB.Form F", "Begin VB.Label L", "End", "Attribute VB_Name = \"F\"",
          "Sub A()", "End Sub"}},
        {"form header with colons and comments stays as it was",
         With(SplitStatement),
         {"VERSION 5.00", "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"x.ocx\"",
          "Begin VB.Form Form1", "   Icon            =   \"Form1.frx\":0000",
          "   Caption = \"a\"  'x", "   Icon = \"F.frx\":0000 'c",
          "   A = 1: B = 2:  ", "   BeginProperty Font", "      Name = \"Arial\"", "   EndProperty",
          "End", "Attribute VB_Name = \"Form1\"", "Sub A()", "End Sub"},
         {"VERSION 5.00", "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"x.ocx\"",
          "Begin VB.Form Form1", "   Icon            =   \"Form1.frx\":0000",
          "   Caption = \"a\"  'x", "   Icon = \"F.frx\":0000 'c",
          "   A = 1: B = 2:", "   BeginProperty Font", "      Name = \"Arial\"", "   EndProperty",
          "End", "Attribute VB_Name = \"Form1\"", "Sub A()", "End Sub"}},
        {"Rem after a colon", With(), {"x = 1: Rem note"}, {"x = 1: Rem note"}},
        {"Rem keeps its place", With(), {"  Rem hi", "Rem"}, {"  Rem hi", "Rem"}},
        // Indented like any comment, and no further on a second run.
        {"Rem is indented once",
         {},
         {"Sub A()", "  Rem hi", "x = 1: Rem note", "End Sub"},
         {"Sub A()", "    Rem hi", "    x = 1: Rem note", "End Sub"}},
        {"continuations combined",
         With(Combine),
         {"x = a + _", "    b", "Set o = obj. _", "  Child"},
         {"x = a + b", "Set o = obj.Child"},
         [](FormatOptions &o) { o.Continuation(cmIgnore); }},
        {"continuations kept", With(), {"x = a + _", "        b"}, {"x = a + _", "        b"}},
        {"continued comments kept",
         With(),
         {"' first _", "second", "x = 1 ' a _", "b"},
         {"' first _", "second", "x = 1 ' a _", "b"}},
        {"continued comment combined", With(Combine), {"' first _", "second"}, {"' first second"}},
        {"statements after a single-line If stay on its line",
         With(SplitStatement),
         {"    If a Then b: c", "If a Then: b", "x = 1: If a Then b Else c: d"},
         {"    If a Then b: c", "If a Then: b", "x = 1", "If a Then b Else c: d"}},
        // Without the colon the If would open a block and take the lines
        // below it, and their End If, for its own.
        {"an If that ends with a colon does nothing and opens no block",
         With(),
         {"Sub A()", "If a Then:", "x = 1", "If b Then", "If a Then :", "y = 1", "End If",
          "End Sub"},
         {"Sub A()", "If a Then:", "x = 1", "If b Then", "If a Then :", "y = 1", "End If",
          "End Sub"}},
        {"an If that ends with a colon, indented",
         [](FormatOptions &o) { o.SplitStatement(true); },
         {"Sub A()", "If a Then:", "x = 1", "If b Then", "If a Then:", "y = 1", "End If",
          "End Sub"},
         {"Sub A()", "    If a Then:", "    x = 1", "    If b Then",
          "        If a Then:", "        y = 1", "    End If", "End Sub"}},
        {"named arguments are no statements",
         With(SplitStatement),
         {"MsgBox Prompt:=\"x\", Buttons:=vbOK"},
         {"MsgBox Prompt:=\"x\", Buttons:=vbOK"}},
        {"tabs inside strings stay",
         With(),
         {"\tx = \"a\tb\" ' c\td"},
         {"    x = \"a\tb\" ' c    d"}},
        {"a tab is never nothing",
         With([](FormatOptions &o) { o.IndentSize(0); }),
         {"Dim\tx"},
         {"Dim x"}},
        {"date literal with a colon",
         With(SplitStatement),
         {"t = #12:30:00#: u = 1"},
         {"t = #12:30:00#", "u = 1"}},
        {"a trailing colon never joins the next line",
         With(),
         {"x = 1:", "y = 2", "L1:", "z = 3"},
         {"x = 1", "y = 2", "L1:", "z = 3"}},
        {"bytes above 127 pass through",
         With(),
         {"s = \"\xE4\xF6\xFC\x80\" ' \xDF\xA0"},
         {"s = \"\xE4\xF6\xFC\x80\" ' \xDF\xA0"}},
    };
    // The whole table is one test, so a test filter cannot pick out a single row.
    for (const FormatCase &row : rows)
        VerifyFormat(row);
}
