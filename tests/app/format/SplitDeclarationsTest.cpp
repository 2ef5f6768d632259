#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::OptionChanges;
using TestSupport::Plain;
using TestSupport::VerifyFormat;

namespace {

const OptionChanges SplitDim = [](FormatOptions &o) { o.SplitDim(true); };
const OptionChanges SplitConst = [](FormatOptions &o) { o.SplitConst(true); };
const OptionChanges SplitBoth = [](FormatOptions &o) {
    o.SplitDim(true);
    o.SplitConst(true);
};
const OptionChanges NoSplit = [](FormatOptions &o) {
    o.SplitDim(false);
    o.SplitConst(false);
};

} // namespace

TEST(SplitDeclarations, ListsBecomeOneDeclarationPerLine) {
    const std::vector<FormatCase> cases = {
        {"variables keep the indentation and the comment goes with the first",
         SplitDim,
         {"Sub A()", "    Dim a As Long, b As String ' totals", "End Sub"},
         {"Sub A()", "    Dim a As Long ' totals", "    Dim b As String", "End Sub"},
         NoSplit},
        {"the keywords keep the letter case they were written in",
         Plain(SplitBoth),
         {"Dim a, b, c", "Private Const A = 1, B = 2", "dim x, y", "Global g, h"},
         {"Dim a", "Dim b", "Dim c", "Private Const A = 1", "Private Const B = 2", "dim x", "dim y",
          "Global g", "Global h"},
         NoSplit},
        {"only constants split with SplitConst alone",
         Plain(SplitConst),
         {"Dim a, b", "Const A = 1, B = 2"},
         {"Dim a, b", "Const A = 1", "Const B = 2"},
         SplitDim},
        {"only variables split with SplitDim alone",
         Plain(SplitDim),
         {"Static a, b", "Public Const A = 1, B = 2"},
         {"Static a", "Static b", "Public Const A = 1, B = 2"},
         SplitConst},
        {"empty pieces are skipped", Plain(SplitDim), {"Dim a,, b"}, {"Dim a", "Dim b"}},
        {"a list continued over two lines",
         Plain(SplitDim),
         {"Dim a, _", "    b"},
         {"Dim a", "Dim b"}},
        {"the line number stays with the first declaration",
         Plain(SplitDim),
         {"10 Dim a, b"},
         {"10 Dim a", "   Dim b"}},
        {"blanks between the keywords are not taken for the list",
         Plain(SplitConst),
         {"Private    Const A = 1, B = 2"},
         {"Private Const A = 1", "Private Const B = 2"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(SplitDeclarations, CommasInsideADeclarationDoNotCutIt) {
    const std::vector<FormatCase> cases = {
        {"array bounds and string values",
         Plain(SplitBoth),
         {"Dim m(1 To 3, 1 To 4) As Long, n", "Const S = \"a, b\", T = 1"},
         {"Dim m(1 To 3, 1 To 4) As Long", "Dim n", "Const S = \"a, b\"", "Const T = 1"}},
        {"a date literal holding a comma",
         Plain(SplitConst),
         {"Const D = #Jan 2, 2000#, E = 1"},
         {"Const D = #Jan 2, 2000#", "Const E = 1"}},
        // A single declaration with commas inside is left alone, and the walk
        // that reaches it again ends.
        {"a single declaration stays as it is",
         Plain(SplitBoth),
         {"Dim m(1 To 3, 1 To 4) As Long", "Dim a,",
          "Public Declare Function F Lib \"k\" (ByVal a As Long, ByVal b As Long) As Long",
          "Public Event Changed(ByVal a As Long, ByVal b As Long)"},
         {"Dim m(1 To 3, 1 To 4) As Long", "Dim a,",
          "Public Declare Function F Lib \"k\" (ByVal a As Long, ByVal b As Long) As Long",
          "Public Event Changed(ByVal a As Long, ByVal b As Long)"}},
        {"brackets that do not balance leave the line alone",
         Plain(SplitDim),
         {"Dim a(1, b", "Dim c), d"},
         {"Dim a(1, b", "Dim c), d"}},
        {"a directive keeps its text",
         Plain(SplitConst),
         {"#Const A = 1, B = 2"},
         {"#Const A = 1, B = 2"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(SplitDeclarations, StatementsOnTheSameLineStayWithTheirDeclarations) {
    const std::vector<FormatCase> cases = {
        {"a statement after the list stays after the last declaration",
         SplitDim,
         {"Sub A()", "    Dim a, b: x = 1", "End Sub"},
         {"Sub A()", "    Dim a", "    Dim b: x = 1", "End Sub"}},
        // On a single-line If's line everything after Then belongs to the If:
        // the declarations stay on that line, chained.
        {"a list inside a single-line If stays on its line",
         Plain(SplitDim),
         {"If a Then b: Dim x, y: c = 1"},
         {"If a Then b: Dim x: Dim y: c = 1"}},
        {"a list after a statement stays on its line, with its comment at the end",
         Plain(SplitDim),
         {"x = 1: Dim a, b ' c"},
         {"x = 1: Dim a: Dim b ' c"}},
        {"a list after a label",
         Plain(SplitDim),
         {"L1: Dim a, b", "L2: Dim c, d"},
         {"L1: Dim a", " Dim b", "L2: Dim c", " Dim d"}},
        {"a list after a label that gets its own line",
         Plain([](FormatOptions &o) {
             o.SplitDim(true);
             o.SplitLabel(true);
         }),
         {"L1: Dim a, b"},
         {"L1:", " Dim a", " Dim b"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(SplitDeclarations, HeaderLinesAreLeftAlone) {
    // A designer description that never closes keeps every line out of reach.
    VerifyFormat({"unclosed designer block",
                  Plain(SplitBoth),
                  {"VERSION 5.00", "Begin VB.Form F", "Dim a, b", "Const A = 1, B = 2"},
                  {"VERSION 5.00", "Begin VB.Form F", "Dim a, b", "Const A = 1, B = 2"}});
}
