/*
 * Checks the formatter's indentation pass: how far each line of Visual Basic code moves to the
 * right. Most tests give a table of listings that are already indented correctly; the helper
 * derives the unindented input from each and passes both texts, with the option changes, to
 * VerifyFormat. Where the input needs blanks of its own, a test calls VerifyFormat directly with
 * both texts written out. No state is shared between the tests, so a case can be added or moved
 * freely.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::MessUp;
using TestSupport::OptionChanges;
using TestSupport::VerifyFormat;

namespace {

// A listing indented as it should be: without its indentation it is the
// input, and the pass must put every blank back.
struct Listing {
    std::string Name;
    // Empty where the case runs under the default options, whose step is four blanks, as those
    // listings show.
    OptionChanges Options;
    // Serves as expected result and, through MessUp, as source of the input, so a wrong blank here
    // is a wrong expectation.
    std::vector<std::string> Lines;
    // A second change of options, handed on with the case. Where one is given, it sets an option
    // under test to another value than Options does; most listings leave it out.
    OptionChanges Flip = {};
};

void VerifyListings(const std::vector<Listing> &listings) {
    for (const Listing &listing : listings)
        VerifyFormat(FormatCase{listing.Name, listing.Options, MessUp(listing.Lines), listing.Lines,
                                listing.Flip});
}

// Takes a plain number rather than a named mode, so that a test can also pass one that has no
// name, such as 7. The mode is captured by value because the returned function runs after this one
// has ended.
OptionChanges CaseAlign(std::int32_t mode) {
    return [mode](FormatOptions &o) { o.SelectCaseAlign(mode); };
}
// Sets the step as well as the mode, because the half-step case needs an odd size to show its
// rounding.
OptionChanges ElseAlign(std::int32_t mode, std::int32_t size = 4) {
    return [mode, size](FormatOptions &o) {
        o.ElseAlign(mode);
        o.IndentSize(size);
    };
}

} // namespace

// Each open block adds one step to the lines inside it, and the closing line stands with its
// opener: For at 4 blanks, Do While at 8, With at 12, .y at 16, then End With back at 12.
TEST(IndentLines, BlocksIndentOneStepPerLevel) {
    VerifyListings({
        {"loops and With",
         {},
         {"Sub A()", "    For i = 1 To 3", "        Do While x", "            With o",
          "                .y = 1", "            End With", "        Loop", "    Next i",
          "    While z", "    Wend", "End Sub"}},
        {"Type and Enum blocks",
         {},
         {"Private Type T", "    a As Long", "End Type", "Public Enum E", "    eA = 1",
          "End Enum"}},
        {"functions and properties",
         {},
         {"Function F(x)", "    F = x", "End Function", "Public Property Get P() As Long",
          "    P = 1", "End Property", "Friend Sub S()", "End Sub"}},
        {"a blank line inside a procedure takes its depth's blanks",
         {},
         {"Sub A()", "    x = 1", "    ", "    y = 2", "End Sub"}},
        {"comment lines and Rem lines are indented to their depth",
         {},
         {"Sub A()", "    ' note", "    Rem more", "    If x Then", "        ' inside",
          "    End If", "End Sub"}},
        {"the structure keeps its shape whatever the size of a step",
         [](FormatOptions &o) { o.IndentSize(2); },
         {"Sub A()", "  If x Then", "    y = 1", "  End If", "End Sub"}},
    });
}

// The mode moves the Case or Else line alone; the statements below it stay two steps in. With
// Select Case at 4 blanks, Case stands at 4, 6 or 8 by mode, and y = 1 at 8 in all three. Under
// mode 7 each Case takes the level of the line above: the first follows Select Case at 4, the
// second follows y = 1 at 8.
TEST(IndentLines, CaseAndElseStandWhereTheOptionsSay) {
    VerifyListings({
        {"Case aligned with Select",
         CaseAlign(caAlignWithSelect),
         {"Sub A()", "    Select Case x", "    Case 1", "        y = 1", "    Case Else",
          "        y = 2", "    End Select", "End Sub"}},
        {"Case indented",
         CaseAlign(caIndent),
         {"Sub A()", "    Select Case x", "        Case 1", "        y = 1", "    End Select",
          "End Sub"},
         CaseAlign(caAlignWithSelect)},
        {"Case indented half a step",
         CaseAlign(caIndentHalf),
         {"Sub A()", "    Select Case x", "      Case 1", "        y = 1", "    End Select",
          "End Sub"},
         CaseAlign(caIndent)},
        {"Else aligned with If",
         ElseAlign(eaAlignWithIf),
         {"Sub A()", "    If x Then", "        y = 1", "    ElseIf z Then", "        y = 2",
          "    Else", "        y = 3", "    End If", "End Sub"}},
        {"Else indented",
         ElseAlign(eaIndent),
         {"Sub A()", "    If x Then", "        y = 1", "        Else", "        y = 3",
          "    End If", "End Sub"},
         ElseAlign(eaAlignWithIf)},
        // Depth 2 less a half, times 3, is 4.5 blanks: rounded to the even 4.
        {"Else half a step in rounds half widths to even",
         ElseAlign(eaIndentHalf, 3),
         {"Sub A()", "   If x Then", "      y = 1", "    Else", "      y = 3", "   End If",
          "End Sub"}},
        {"both modes together",
         [](FormatOptions &o) {
             // The two modes act on their own lines: Select Case is at 8, so its Case lines stand
             // half a step in at 10, while Else belongs to the If at 4 and goes a full step in to
             // 8.
             o.SelectCaseAlign(caIndentHalf);
             o.ElseAlign(eaIndent);
         },
         {"Function F(x)", "    If x Then", "        Select Case x", "          Case 1, 2",
          "            F = 1", "          Case Else", "            F = 2", "        End Select",
          "        Else", "        F = 0", "    End If", "End Function"}},
        {"a mode the options cannot name keeps the line before's level",
         CaseAlign(7),
         {"Sub A()", "    Select Case x", "    Case 1", "        y = 1", "        Case 2",
          "        y = 2", "    End Select", "End Sub"}},
    });
}

// A line held in the first column must not disturb its neighbours: after Dim and Const at 0, x = K
// is still at 4. For #If the option also changes the depth, so Debug.Print stands at 4 instead of
// 8.
TEST(IndentLines, ExceptionsStayInTheFirstColumn) {
    OptionChanges noIndentPoundIf = [](FormatOptions &o) { o.NoIndentPoundIf(true); };
    VerifyListings({
        {"#If opens a block like If",
         {},
         {"Sub A()", "    #If DEBUG_ON Then", "        Debug.Print 1", "    #Else", "        x = 1",
          "    #End If", "End Sub"}},
        {"#If kept in the first column opens nothing",
         noIndentPoundIf,
         {"Sub A()", "#If DEBUG_ON Then", "    Debug.Print 1", "#Else", "    x = 1", "#End If",
          "End Sub"},
         [](FormatOptions &o) { o.NoIndentPoundIf(false); }},
        {"declarations and constants",
         [](FormatOptions &o) {
             o.NoIndentDim(true);
             o.NoIndentConst(true);
         },
         {"Sub A()", "Dim x As Long", "Const K = 1", "    x = K", "End Sub"},
         [](FormatOptions &o) { o.NoIndentDim(false); }},
        {"error handling",
         [](FormatOptions &o) { o.NoIndentOnError(true); },
         {"Sub A()", "On Error GoTo ErrHandler", "    x = 1", "    Exit Sub",
          "ErrHandler:", "Resume Next", "End Sub"},
         [](FormatOptions &o) { o.NoIndentOnError(false); }},
        {"labels whatever the depth, the statement after one stays on its line",
         {},
         {"Sub A()", "    If x Then", "Again: y = y + 1", "        GoTo Again", "    End If",
          "End Sub"}},
    });
}

// The stack of open blocks has to recover from code that does not balance. The stray End If closes
// the Sub, so y = 2 stands at 0, and the End Sub after it finds nothing to close and stays at 0
// too. Next j, i closes both loops and stands with the outer For at 4. Inside a Type, words such
// as Next or Select are member names and must not touch the stack.
TEST(IndentLines, OddNestingLeavesTheRestOfTheFileAtItsLevel) {
    VerifyListings({
        {"a closer without its opener empties the stack",
         {},
         {"Sub A()", "    x = 1", "End If", "y = 2", "End Sub"}},
        {"End Sub also ends the blocks left open inside",
         {},
         {"Sub A()", "    If x Then", "        y = 1", "End Sub", "Sub B()", "    z = 1",
          "End Sub"}},
        {"Next with two names ends two loops",
         {},
         {"Sub A()", "    For i = 1 To 2", "        For j = 1 To 2", "            x = i * j",
          "    Next j, i", "    y = 1", "End Sub"}},
        {"a Type member named like a keyword opens nothing",
         {},
         {"Private Type T", "    Type As Long", "    Next As Long", "    Select As Long",
          "End Type", "Sub A()", "    x = 1", "End Sub"}},
        {"nor does one inside an #If of the Type",
         {},
         {"Private Type T", "    #If Win64 Then", "        Do As LongPtr", "    #Else",
          "        Do As Long", "    #End If", "    With As Long", "End Type", "Sub A()",
          "    x = 1", "End Sub"}},
        {"an Enum that never ends is ended by the next procedure",
         {},
         {"Enum E", "    eA", "Sub A()", "    x = 1", "End Sub", "Sub B()", "End Sub"}},
        {"a header line inside a procedure is left as it is",
         {},
         {"Public Property Get Value() As Long", "Attribute Value.VB_UserMemId = 0",
          "    Value = 1", "End Property"}},
    });
}

// A line's own place comes from its first statement, and the depth of the next line from all of
// them. In y = 1: End If the line stays at 8, inside the block, and only z = 2 drops to 4. A block
// opened and closed on one line leaves the depth as it was.
TEST(IndentLines, EveryStatementOfAColonChainCounts) {
    VerifyListings({
        {"a one-line function opens and closes its block",
         {},
         {"Function F(): F = 42: End Function", "Sub B()", "    x = 1", "End Sub"}},
        {"a loop on one line",
         {},
         {"Sub A()", "    Do: x = x + 1: Loop Until x > 3", "    y = 1", "End Sub"}},
        {"a block opened after a colon",
         {},
         {"Sub A()", "    x = 0: For i = 1 To 3", "        x = x + i", "    Next", "End Sub"}},
        {"a block closed after a colon",
         {},
         {"Sub A()", "    If x Then", "        y = 1: End If", "    z = 2", "End Sub"}},
        {"a block opened after a label",
         {},
         {"Sub A()", "Again: For i = 1 To 3", "        x = i", "    Next", "End Sub"}},
        {"a colon after Then makes a single-line If, its Else opens nothing",
         {},
         {"Sub A()", "    If x Then: a = 1: Else b = 2", "    c = 3", "End Sub"}},
        {"what follows a single-line If on its line belongs to it",
         {},
         {"Sub A()", "    If x Then For i = 1 To 2: a = i: Next", "    c = 3", "End Sub"}},
    });
}

// The input is written out because b has to arrive with its blanks: x = a moves from 0 to 4 while
// b keeps its 8, so the parts do not move together.
TEST(IndentLines, ContinuedLinesKeepTheBlanksOfTheirFurtherParts) {
    VerifyFormat({"only the first physical line moves",
                  {},
                  {"Sub A()", "x = a + _", "        b", "End Sub"},
                  {"Sub A()", "    x = a + _", "        b", "End Sub"}});
}

// The input carries blanks, so the pass has to take them away and not merely add none. With -1 a
// line at depth 2 would work out at -2 blanks, which must count as zero.
TEST(IndentLines, SizesBelowOneGiveNoIndentation) {
    for (std::int32_t size : {0, -1}) {
        VerifyFormat({"size " + std::to_string(size),
                      [size](FormatOptions &o) { o.IndentSize(size); },
                      {"Sub A()", "    If x Then", "  y = 1", "    End If", "End Sub"},
                      {"Sub A()", "If x Then", "y = 1", "End If", "End Sub"}});
    }
}

// The input is indented unevenly on purpose: any line the pass touched would differ from the
// expected text, which is the same as the input.
TEST(IndentLines, OffLeavesEveryLineAsItWasRead) {
    VerifyFormat({"Indent off",
                  [](FormatOptions &o) { o.Indent(false); },
                  {"Sub A()", "  If x Then", "y = 1", "      End If", "End Sub"},
                  {"Sub A()", "  If x Then", "y = 1", "      End If", "End Sub"},
                  [](FormatOptions &o) { o.Indent(true); }});
}

TEST(IndentLines, DeepNestingKeepsTheDeepestIndentation) {
    // Past the cap every line stands at the cap's depth, and the closers come
    // back out in step once they are above it again.
    constexpr int Depth = 70;
    std::vector<std::string> expected = {"Sub A()"};
    // The cap is level 64, that is 256 blanks at four a step. Levels 65 to 71 come out at the same
    // 256.
    auto at = [](int level, const std::string &text) {
        return std::string(static_cast<std::size_t>(4 * std::min(level, 64)), ' ') + text;
    };
    for (int level = 1; level <= Depth; ++level)
        expected.push_back(at(level, "If x Then"));
    expected.push_back(at(Depth + 1, "y = 1"));
    // Counts down so that each End If gets the blanks of its own If. The depth must still be
    // counted past the cap: closers 70 to 64 stand at 256 and the one for level 63 is the first to
    // move left, to 252. If counting stopped at 64, they would move left too early.
    for (int level = Depth; level >= 1; --level)
        expected.push_back(at(level, "End If"));
    expected.push_back("End Sub");
    VerifyFormat({"70 levels", {}, MessUp(expected), expected});
}

// A number with a colon is placed like a label, in the first column, yet its statement still opens
// or closes blocks: after 15: End If, x = 1 is back at 4. A number without a colon uses up part of
// the indentation: Debug.Print belongs at 8, &O17 takes four of those, so four blanks follow.
// &HAAA is wider than the 4 due at its depth, and a single blank remains.
TEST(IndentLines, LineNumbersAsRealCodeWritesThem) {
    VerifyListings({
        {"a line number followed by a colon",
         {},
         {"Sub A()", "5: If Foo Then", "10: Debug.Print", "15: End If", "    x = 1", "End Sub"}},
        {"hexadecimal and octal line numbers",
         {},
         {"Sub A()", "&HAAA If Foo Then", "&O17    Debug.Print", "    End If", "End Sub"}},
        {"Type members named Case, Function and Sub",
         {},
         {"Private Type T", "    Case As Long", "    Function As Long", "    Sub As Long",
          "End Type", "Sub A()", "    x = 1", "End Sub"}},
    });
}
