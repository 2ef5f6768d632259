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

const OptionChanges SimpleIf = [](FormatOptions &o) { o.SimpleIf(true); };
const OptionChanges NoSimpleIf = [](FormatOptions &o) { o.SimpleIf(false); };

} // namespace

TEST(ExpandSimpleIf, SingleLineIfBecomesABlock) {
    const std::vector<FormatCase> cases = {
        {"then part only",
         Plain(SimpleIf),
         {"If a Then b"},
         {"If a Then", "    b", "End If"},
         NoSimpleIf},
        {"with an Else, keeping the line's indentation",
         Plain(SimpleIf),
         {"  If a Then b Else c"},
         {"  If a Then", "      b", "  Else", "      c", "  End If"},
         NoSimpleIf},
        {"the comment stays on the If line",
         Plain(SimpleIf),
         {"If a Then b ' why"},
         {"If a Then ' why", "    b", "End If"}},
        {"keywords inside literals and longer words are no keywords",
         Plain(SimpleIf),
         {"If a = \"Else\" Then b = \"x Then y\" Else c = \" If \"", "If ThenX Then Elsewhere = 1"},
         {"If a = \"Else\" Then", "    b = \"x Then y\"", "Else", "    c = \" If \"", "End If",
          "If ThenX Then", "    Elsewhere = 1", "End If"}},
        {"no indentation unit below zero",
         Plain([](FormatOptions &o) {
             o.SimpleIf(true);
             o.IndentSize(-1);
         }),
         {"  If a Then b"},
         {"  If a Then", "  b", "  End If"}},
        {"a continued If",
         Plain(SimpleIf),
         {"If a Then _", "    b _", "    Else c"},
         {"If a Then", "    b", "Else", "    c", "End If"}},
        {"the line number stays on the If line",
         Plain(SimpleIf),
         {"10 If a Then b"},
         {"10 If a Then", "       b", "   End If"}},
        {"a jump is a statement",
         Plain(SimpleIf),
         {"If a Then GoTo 100"},
         {"If a Then", "    GoTo 100", "End If"}},
        {"after a label on a line of its own",
         Plain([](FormatOptions &o) {
             o.SimpleIf(true);
             o.SplitLabel(true);
         }),
         {"L1: If a Then b"},
         {"L1:", " If a Then", "     b", " End If"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ExpandSimpleIf, DoubtfulShapesStayAsTheyAre) {
    // Each of these would change what the code does, or break it, if cut at
    // the last Then and Else.
    const std::vector<std::string> unchanged = {
        "If a Then b Else If c Then d", // an If nested in the Else part
        "If a Then If b Then c",        // an If nested in the Then part
        "If a Then 100 Else 200",       // bare line numbers are jumps
        "If a Then 100",
        "If a Then Else b", // an empty Then part
        "If a Then b Else", // an empty Else part
        "If a Then b: c",   // c runs only when a holds
        "If a Then: b",     // the same, with nothing before the ":"
        "If a Then:",       // an If that does nothing
        "If a Then :",
        "x = 1: If a Then b",        // a block If must begin its line
        "L1: If a Then b",           // ... so it stays after its label
        "If a Then b Else c Else d", // two Else
        "If a Then b Then c",        // two Then
    };
    VerifyFormat({"doubtful shapes", Plain(SimpleIf), unchanged, unchanged});
}

TEST(ExpandSimpleIf, StatementSplitGivesTheIfItsOwnLine) {
    VerifyFormat({"x = 1: If a Then b with SplitStatement",
                  Plain([](FormatOptions &o) {
                      o.SimpleIf(true);
                      o.SplitStatement(true);
                  }),
                  {"x = 1: If a Then b"},
                  {"x = 1", "If a Then", "    b", "End If"}});
}

TEST(ExpandSimpleIf, HeaderLinesAreLeftAlone) {
    const std::vector<std::string> header = {"VERSION 5.00", "Begin VB.Form F", "If a Then b"};
    VerifyFormat({"unclosed designer block", Plain(SimpleIf), header, header});
}

// A keyword that stands alone before a ":" is a statement, not a label: the
// Else keeps its block and the statement after it stays on its line.
TEST(ExpandSimpleIf, KeywordsBeforeAColonAreNoLabels) {
    const std::vector<std::string> lines = {"If a Then",      "x = 1",      "Else: y = 2",
                                            "End If",         "Do",         "Loop: z = 1",
                                            "For i = 1 To 2", "Next: w = 1"};
    VerifyFormat({"Else, Loop and Next before a colon",
                  Plain([](FormatOptions &o) { o.SplitLabel(true); }), lines, lines});
}
