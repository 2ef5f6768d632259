// The layout options in every combination over one module that holds a bit
// of everything: whatever the options, a third run gives what the second
// gave, no statement gets more than 24 continuations, and no continuation
// line is left empty or reopens an empty literal.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatWith;
using TestSupport::JoinLines;
using TestSupport::OptionChanges;
using TestSupport::SplitOutput;

namespace {

// The order of the entries counts: the last two are the End Sub of Work and the one-line Function
// F, and ASecondRunChangesNothing inserts its own lines in front of those two, so an entry
// appended here would move that spot out of Work. The three empty entries in a row give a
// blank-line limit something to take away.
const std::vector<std::string> Module = {
    "Attribute VB_Name = \"Mixed\"",
    "Option Explicit",
    "' The module's own comment",
    "Private Declare Function GetTickCount Lib \"kernel32 long library name here\" () As Long",
    "Private mCount As Long ' how many",
    "",
    "",
    "",
    "#If DEBUG_ON Then",
    "Private Const Name = \"Debug build of the module with a long name\"",
    "#Else",
    "Private Const Name = \"Release\"",
    "#End If",
    "Public Sub Work(ByVal a As Long, b As String)",
    "Rem Does the work",
    "    Dim i As Long, s As String ' the loop and its text",
    "10  On Error GoTo Failed",
    "    If a > 1 Then",
    "        ' more than one",
    "        s = \"Press OK to Close this message and go on with the rest\" & b",
    "    ElseIf a = 1 Then",
    "        s = \"one\": b = s ' both",
    "    Else",
    "",
    "        s = \"none\"",
    "    End If",
    "    Select Case a",
    "    Case 1: s = s & \"a\"",
    "    Case Else",
    "        Call DoSomething(FirstArgument, SecondArgument, ThirdArgument) ' explains it",
    "    End Select",
    "    For i = 1 To a",
    "        Do While i < 3: i = i + 1: Loop",
    "        With rs",
    "            ![Field Name With Blanks] = #1/2/2000 10:30:00 AM#: .Update",
    "        End With",
    "    Next i",
    "    x = aaaaaaaaaa + _",
    "        bbbbbbbbbb + cccccccccc + dddddddddd + eeeeeeeeee + ffffffffff + gggggggggg",
    "    If a Then b = \"x\" Else b = \"y\"",
    "    ' a comment line that is far too long to fit on the line, it goes on and on",
    "  ' three comment lines",
    "   ' before a label",
    "Done:",
    "    Exit Sub",
    "Failed: Resume Next",
    "End Sub",
    "Function F(): F = 42: End Function",
};

// One choice of layout options. Combinations fills it by position, so the fields must stay in the
// order of its braces: neighbours share a type, and two swapped ones would still compile with
// their values landing in the wrong options.
struct Grid {
    bool Indent;
    std::int32_t Inline;
    std::int32_t InlineColumn;
    std::int32_t Single;
    // Which blank-line switches: 0 none, 1 those before, 2 those after, 3 all.
    int Blank;
    // -1 no limit, else the count.
    std::int32_t Limit;
    std::int32_t Continuation;
    // -1 nothing added, else the size.
    std::int32_t Add;

    OptionChanges Options() const {
        // The closure holds a copy instead of this, so it stays usable after the Grid it came from
        // is gone.
        Grid grid = *this;
        return [grid](FormatOptions &o) {
            o.Indent(grid.Indent);
            o.CommentsInline(grid.Inline);
            o.CommentsInlineColumn(grid.InlineColumn);
            o.CommentsSingle(grid.Single);
            o.CommentsSingleColumn(2);
            // Even indexes follow bit 1 of Blank, odd ones bit 2. With Blank 2, index 0 gives 2 &
            // 1 = 0 and is off, index 1 gives 2 & 2 = 2 and is on; 3 sets both bits and so turns
            // on all of them.
            for (int i = 0; i < FormatOptions::InsertBlankLineCount; ++i)
                o.InsertBlankLine(i, (grid.Blank & (i % 2 == 0 ? 1 : 2)) != 0);
            // 0 has to count as on, since it asks for no blank lines at all; -1 switches the limit
            // off, though it is still handed over as the count. Add works the same way below.
            o.BlankLineLimit(grid.Limit >= 0);
            o.BlankLineLimitCount(grid.Limit);
            o.Continuation(grid.Continuation);
            o.ContinuationAdd(grid.Add >= 0);
            o.ContinuationSize(grid.Add);
        };
    }

    // Spells out all the fields, because this text in a failure message is what tells which
    // combination broke.
    std::string Name() const {
        return "indent " + std::to_string(Indent) + ", inline " + std::to_string(Inline) + "/" +
               std::to_string(InlineColumn) + ", single " + std::to_string(Single) +
               ", blank lines " + std::to_string(Blank) + ", limit " + std::to_string(Limit) +
               ", continuation " + std::to_string(Continuation) + ", add " + std::to_string(Add);
    }
};

bool EndsContinued(const std::string &line) {
    // The length comes first: size() is unsigned, so on a shorter line size() - 2 would wrap round
    // and compare would throw.
    return line.size() >= 2 && line.compare(line.size() - 2, 2, " _") == 0;
}

// What no output may hold, or empty.
std::string Fault(const std::vector<std::string> &lines) {
    int run = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // This is npos on an empty or all-blank line, and has to be tested before it serves as a
        // position, since compare throws past the end.
        std::size_t first = line.find_first_not_of(' ');
        if (line == " _" || (first != std::string::npos && line.compare(first, 2, " _") == 0 &&
                             first + 2 == line.size()))
            return "an empty continuation line at " + std::to_string(i + 1);
        // run still speaks of the line before, so a match counts just on a line that continues
        // another: after s = "abc" & _ the line     "" & b has first = 4 and is reported.
        if (run > 0 && first != std::string::npos && line.compare(first, 4, "\"\" &") == 0)
            return "an empty literal reopened at " + std::to_string(i + 1);
        // Must follow the check above, which needs the old value. The 24th marked line in a row
        // makes run 24 and passes; the 25th makes it 25 and is reported, numbered from 1.
        run = EndsContinued(line) ? run + 1 : 0;
        if (run > 24)
            return "more than 24 continuations at " + std::to_string(i + 1);
    }
    return {};
}

// The layout options, each mode against each of the others.
std::vector<Grid> Combinations() {
    // Mode and column come in pairs and are not crossed; ciMoveToNextLine is the one mode tried
    // with two columns.
    const std::vector<std::pair<std::int32_t, std::int32_t>> inlineModes = {{ciMoveToNextLine, 1},
                                                                            {ciMoveToNextLine, 40},
                                                                            {ciMoveToPriorLine, 40},
                                                                            {ciEndOfLine, 40},
                                                                            {ciDelete, 1}};
    // The lists multiply to 2 * 5 * 4 * 2 * 3 * 2 * 3 = 1440 grids, and the test formats the
    // module three times for each. One more value in a list adds at least 288 grids, so additions
    // here cost time quickly.
    std::vector<Grid> grids;
    for (bool indent : {true, false})
        for (auto [mode, column] : inlineModes)
            for (std::int32_t single :
                 {csStartAtColumn, csAlignWithFollowing, csAlignWithPrior, csDelete})
                for (int blank : {0, 3})
                    for (std::int32_t limit : {-1, 0, 1})
                        for (std::int32_t continuation : {cmIgnore, cmCombine})
                            for (std::int32_t add : {-1, 0, 40})
                                grids.push_back({indent, mode, column, single, blank, limit,
                                                 continuation, add});
    return grids;
}

} // namespace

// The second result is searched for faults and then has to come unchanged out of a third run. The
// first is not compared with the second, so options that need two runs to settle still pass here.
TEST(LayoutSettles, EveryCombinationSettlesByTheThirdRun) {
    const std::string input = JoinLines(Module);
    for (const Grid &grid : Combinations()) {
        OptionChanges options = grid.Options();
        std::string second = FormatWith(FormatWith(input, {options}), {options});
        std::string fault = Fault(SplitOutput(second));
        EXPECT_EQ("", fault) << grid.Name();
        EXPECT_EQ(second, FormatWith(second, {options})) << grid.Name();
        // Stops at the first grid that fails, as hundreds of further reports with whole modules in
        // them would bury it.
        if (!fault.empty() || HasFailure())
            return;
    }
}

// All passes at once: the rewrites give the layout passes new lines, which
// are indented, spaced and given their comment columns like any other.
TEST(LayoutSettles, EverySwitchOnTogether) {
    // The comment column is measured after splitting and indenting: y = 2, cut from x = 1: y = 2
    // and indented, is 9 characters long, and 31 blanks bring its note to offset 40. Likewise the
    // lines made from the one-line If are indented as a block, one step deeper than the new If.
    TestSupport::VerifyFormat(
        {"every switch",
         [](FormatOptions &o) {
             o.FixTypeDeclarations(true);
             o.FixDeclarationGlobal(true);
             o.RemoveNextVariable(true);
             o.SplitDim(true);
             o.SplitConst(true);
             o.SplitStatement(true);
             o.SplitLabel(true);
             o.SimpleIf(true);
             o.AddOptionExplicit(true);
             o.InsertBlankLine(0, true);
             o.InsertBlankLine(3, true);
             o.BlankLineLimit(true);
             o.CommentsInline(ciEndOfLine);
             o.CommentsInlineColumn(40);
         },
         {"Attribute VB_Name = \"M\"", "Global g%, h$", "Sub A()", "Dim i%, s$", "For i = 1 To 3",
          "If i > 1 Then s = \"x\" Else s = \"y\"", "Next i", "x = 1: y = 2 ' note", "End Sub"},
         {"Attribute VB_Name = \"M\"", "Option Explicit", "Public g As Integer",
          "Public h As String", "", "Sub A()", "    Dim i As Integer", "    Dim s As String",
          "    For i = 1 To 3", "        If i > 1 Then", "            s = \"x\"", "        Else",
          "            s = \"y\"", "        End If", "    Next", "    x = 1",
          "    y = 2" + std::string(31, ' ') + "' note", "End Sub", ""}});
}

// A run over its own output changes nothing: blank lines a switch inserts
// stand as indentation leaves every blank line, and a line of a lone "_"
// stays where the first run put it.
TEST(LayoutSettles, ASecondRunChangesNothing) {
    std::vector<std::string> input = Module;
    // Two from the end is just before End Sub, so the block lands inside Work, behind the Failed
    // label. It goes into a copy, which leaves Module as the grid test reads it.
    input.insert(input.end() - 2, {"    If a Then", "_", "        b = 1", "", "    End If"});
    const std::string text = JoinLines(input);
    std::vector<std::pair<std::string, OptionChanges>> rows;
    // One row for each switch alone, so the trace names the one that unsettles the text. index is
    // captured by value because the function runs after the loop variable is gone.
    for (std::int32_t index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
        rows.push_back({"InsertBlankLine(" + std::to_string(index) + ")",
                        [index](FormatOptions &o) { o.InsertBlankLine(index, true); }});
    auto every = [](FormatOptions &o) {
        for (std::int32_t index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
            o.InsertBlankLine(index, true);
    };
    rows.push_back({"defaults", {}});
    rows.push_back({"every switch", every});
    rows.push_back({"every switch, half steps of 3", [every](FormatOptions &o) {
                        every(o);
                        // Half a step of 3 is no whole number of blanks, so whatever it is rounded
                        // to has to come out the same when the indented text is read again.
                        o.IndentSize(3);
                        o.ElseAlign(eaIndentHalf);
                        o.SelectCaseAlign(caIndentHalf);
                    }});
    rows.push_back({"every switch, one blank line at most", [every](FormatOptions &o) {
                        every(o);
                        // Inserting and limiting pull in opposite directions: a run that put back
                        // a line the limit had taken away would show up as a change.
                        o.BlankLineLimit(true);
                        o.BlankLineLimitCount(1);
                    }});
    rows.push_back({"every switch, no indentation", [every](FormatOptions &o) {
                        every(o);
                        o.Indent(false);
                    }});
    rows.push_back({"every switch, continuations combined", [every](FormatOptions &o) {
                        every(o);
                        o.Continuation(cmCombine);
                    }});
    rows.push_back({"every switch, continuations added", [every](FormatOptions &o) {
                        every(o);
                        o.ContinuationAdd(true);
                        o.ContinuationSize(40);
                    }});
    for (const auto &[name, options] : rows) {
        SCOPED_TRACE(name);
        // Stricter than the grid test: here the output of the first run already has to be stable.
        TestSupport::ExpectSettled(FormatWith(text, {options}), options);
    }
}

// Numbers on code, comment and empty lines and before a label, as tools that
// number every line for error reports write them: under each layout the
// numbers stay first on their lines, and a second run changes nothing.
TEST(LayoutSettles, ALineNumberedModule) {
    // Two of the numbers are jump targets, 50000 through On Error GoTo and 40 through Resume, and
    // the checks at the end count on that. 380 and 50030 stand alone on their lines.
    const std::string input = JoinLines(
        {"Attribute VB_Name = \"Numbered\"", "Option Explicit",
         "Public Function Revision(ByVal a As Long) As Long", "10        On Error GoTo 50000",
         "20        If a > 1 Then", "50010     ' Check revision",
         "30            Revision = a ' the one that was asked for, if it is known", "380",
         "390   '----", "40        End If", "50        Exit Function",
         "50000 ErrHandler:", "50020     Resume 40", "50030", "End Function"});
    // A number takes the place of leading blanks: 30 with six blanks and 50010 with three both put
    // what follows at offset 8. Where the number is wider than the indentation, as 50020 is at 4,
    // one blank still parts it from the code.
    TestSupport::VerifyFormat(
        {"defaults",
         {},
         TestSupport::SplitOutput(input),
         {"Attribute VB_Name = \"Numbered\"", "Option Explicit",
          "Public Function Revision(ByVal a As Long) As Long", "10  On Error GoTo 50000",
          "20  If a > 1 Then", "50010   ' Check revision",
          "30      Revision = a ' the one that was asked for, if it is known", "380",
          "390     '----", "40  End If", "50  Exit Function",
          "50000 ErrHandler:", "50020 Resume 40", "50030", "End Function"}});
    auto moved = [](std::int32_t mode, std::int32_t column) {
        return [mode, column](FormatOptions &o) {
            o.CommentsInline(mode);
            o.CommentsInlineColumn(column);
        };
    };
    auto combineAndAdd = [](FormatOptions &o) {
        o.Continuation(cmCombine);
        o.ContinuationAdd(true);
        o.ContinuationSize(40);
    };
    auto removeNumbers = [](FormatOptions &o) { o.RemoveLineNumbers(true); };
    const std::vector<std::pair<std::string, OptionChanges>> rows = {
        {"comments after code moved to the next line", moved(ciMoveToNextLine, 1)},
        {"comments after code moved to the line before", moved(ciMoveToPriorLine, 40)},
        {"comments after code moved to the end of the code", moved(ciEndOfLine, 40)},
        {"continuations combined and added", combineAndAdd},
        {"line numbers removed", removeNumbers},
        {"line numbers removed, comments moved, continuations combined and added",
         [=](FormatOptions &o) {
             removeNumbers(o);
             moved(ciMoveToNextLine, 1)(o);
             combineAndAdd(o);
         }},
        {"comment lines to a column, no indentation",
         [](FormatOptions &o) {
             o.Indent(false);
             o.CommentsSingle(csStartAtColumn);
             o.CommentsSingleColumn(8);
         }},
        {"comment lines with the following code",
         [](FormatOptions &o) { o.CommentsSingle(csAlignWithFollowing); }},
        {"comment lines deleted, every blank line inserted and then limited to none",
         [](FormatOptions &o) {
             // Numbers are not removed in this row, so the checks below still look for 50010 after
             // its comment is deleted, and for 380 and 50030 where no blank line is allowed: a
             // line with just a number must not be dropped as empty.
             o.CommentsSingle(csDelete);
             for (std::int32_t index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
                 o.InsertBlankLine(index, true);
             o.BlankLineLimit(true);
             o.BlankLineLimitCount(0);
         }},
    };
    for (const auto &[name, options] : rows) {
        SCOPED_TRACE(name);
        std::string first = FormatWith(input, {options});
        // Numbers that are jumped to stay first on their lines; the others
        // stay there too, or are gone when line numbers are removed.
        for (const char *kept : {"\r\n40 ", "\r\n50000 ErrHandler:"})
            EXPECT_NE(std::string::npos, first.find(kept));
        // Read back from the options themselves, so a row needs no flag of its own that could
        // disagree with its settings.
        bool removes = TestSupport::OptionsWith({options}).RemoveLineNumbers();
        // The line break in front pins the number to the start of a line. Comparing two bools
        // covers both cases: not found when numbers are removed, found otherwise.
        for (const char *number : {"\r\n10 ", "\r\n380", "\r\n50010", "\r\n50030"})
            EXPECT_EQ(removes, first.find(number) == std::string::npos) << number;
        TestSupport::ExpectSettled(first, options);
    }
}
