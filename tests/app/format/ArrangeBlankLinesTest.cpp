#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::FormatWith;
using TestSupport::JoinLines;
using TestSupport::OptionChanges;
using TestSupport::VerifyFormat;

namespace {

// Indentation off, so that the blank lines stay empty, and the blank line
// switches given.
OptionChanges Blank(std::set<std::int32_t> switches, OptionChanges more = {}) {
    return [switches, more](FormatOptions &o) {
        o.Indent(false);
        for (std::int32_t index : switches)
            o.InsertBlankLine(index, true);
        if (more)
            more(o);
    };
}

OptionChanges Limit(std::int32_t count) {
    return [count](FormatOptions &o) {
        o.BlankLineLimit(true);
        o.BlankLineLimitCount(count);
    };
}

// One statement of every kind that blank lines go around.
const std::vector<std::string> EveryConstruct = {
    "Sub A()",           // 0
    "Select Case x",     // 1
    "Case 1",            // 2
    "If y Then",         // 3
    "z = 1",             // 4
    "ElseIf w Then",     // 5
    "#If DEBUG_ON Then", // 6
    "#Else",             // 7
    "#End If",           // 8
    "End If",            // 9
    "End Select",        // 10
    "Do",                // 11
    "With o",            // 12
    "For i = 1 To 2",    // 13
    "Next",              // 14
    "End With",          // 15
    "Loop",              // 16
    "While q",           // 17
    "Wend",              // 18
    "L1:",               // 19
    "If a Then b",       // 20
    "End Sub",           // 21
    "Function F()",      // 22
    "End Function",      // 23
    "Property Get P()",  // 24
    "End Property",      // 25
};

// The listing with an empty line before each of the given positions (its
// size for one after the last line).
std::vector<std::string> WithBlankLinesBefore(const std::vector<std::string> &lines,
                                              const std::set<std::size_t> &positions) {
    std::vector<std::string> result;
    for (std::size_t at = 0; at <= lines.size(); ++at) {
        if (positions.count(at))
            result.push_back("");
        if (at < lines.size())
            result.push_back(lines[at]);
    }
    return result;
}

} // namespace

// Each switch, on its own, over a listing of every construct: where the
// empty lines go.
TEST(ArrangeBlankLines, EachSwitchPutsEmptyLinesAroundItsConstructs) {
    const std::vector<std::pair<std::int32_t, std::set<std::size_t>>> rows = {
        {0, {0, 22, 24}}, {1, {1, 23, 25}}, {2, {21, 23, 25}}, {3, {22, 24, 26}}, {4, {1}},
        {5, {2}},         {6, {2}},         {7, {3}},          {8, {10}},         {9, {11}},
        {10, {3, 6, 20}}, {11, {4, 7, 21}}, {12, {5, 7}},      {13, {6, 8}},      {14, {8, 9}},
        {15, {9, 10}},    {16, {11, 17}},   {17, {12, 18}},    {18, {16, 18}},    {19, {17, 19}},
        {20, {12}},       {21, {13}},       {22, {15}},        {23, {16}},        {24, {13}},
        {25, {14}},       {26, {14}},       {27, {15}},        {28, {19}},        {29, {20}},
    };
    ASSERT_EQ(static_cast<std::size_t>(FormatOptions::InsertBlankLineCount), rows.size());
    for (const auto &[index, positions] : rows) {
        VerifyFormat({"InsertBlankLine(" + std::to_string(index) + ")", Blank({index}),
                      EveryConstruct, WithBlankLinesBefore(EveryConstruct, positions),
                      [index](FormatOptions &o) { o.InsertBlankLine(index, false); }});
    }
}

TEST(ArrangeBlankLines, EmptyLinesAreNotDoubledNorPutInsideALine) {
    const std::vector<FormatCase> cases = {
        {"header lines do not count as empty; an empty line already there does",
         Blank({0}),
         {"Attribute VB_Name = \"M\"", "Sub A()", "End Sub", "", "Sub B()", "End Sub", "Sub C()",
          "End Sub"},
         {"Attribute VB_Name = \"M\"", "", "Sub A()", "End Sub", "", "Sub B()", "End Sub", "",
          "Sub C()", "End Sub"}},
        {"after the last line of the file, not before an empty line",
         Blank({3}),
         {"Sub A()", "End Sub", "", "Sub B()", "End Sub"},
         {"Sub A()", "End Sub", "", "Sub B()", "End Sub", ""}},
        {"an empty line inserted after one statement serves as the next one's before",
         Blank({1, 3, 0, 2}),
         {"Sub A()", "End Sub", "Sub B()", "x = 1", "End Sub"},
         {"", "Sub A()", "", "End Sub", "", "Sub B()", "", "x = 1", "", "End Sub", ""}},
        {"nothing between the statements of one line",
         Blank({10, 16, 17, 18}),
         {"x = 1: If y Then z", "Do: x = x + 1: Loop", "y = 1"},
         {"x = 1: If y Then z", "", "Do: x = x + 1: Loop", "y = 1"}},
        {"a procedure keeps the attribute line that follows it",
         Blank({1}),
         {"Public Property Get V() As Long", "Attribute V.VB_UserMemId = 0", "V = 1",
          "End Property"},
         {"Public Property Get V() As Long", "Attribute V.VB_UserMemId = 0", "V = 1",
          "End Property"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

// The empty line goes directly before the statement, below the comment lines
// over it; a comment line between an empty line and the statement ends the
// run of empty lines.
TEST(ArrangeBlankLines, TheEmptyLineGoesDirectlyBeforeTheStatement) {
    const std::vector<FormatCase> cases = {
        {"a comment above a procedure",
         Blank({0}),
         {"Attribute VB_Name = \"M\"", "' doc", "Sub A()", "End Sub"},
         {"Attribute VB_Name = \"M\"", "' doc", "", "Sub A()", "End Sub"}},
        {"a block of comments above an If and a loop",
         Blank({10, 16}),
         {"Sub A()", "    x = 1", "    ' one", "    ' two", "    If x Then", "    End If",
          "    ' loop", "    Do", "    Loop", "End Sub"},
         {"Sub A()", "    x = 1", "    ' one", "    ' two", "", "    If x Then", "    End If",
          "    ' loop", "", "    Do", "    Loop", "End Sub"}},
        {"an empty line above the comments",
         Blank({0}),
         {"x = 1", "", "' doc", "Sub A()", "End Sub"},
         {"x = 1", "", "' doc", "", "Sub A()", "End Sub"}},
        {"an empty line already before the statement",
         Blank({0}),
         {"' doc", "", "Sub A()", "End Sub"},
         {"' doc", "", "Sub A()", "End Sub"}},
        {"a comment between an End If and the If below it",
         Blank({10, 15}),
         {"Sub A()", "    If x Then", "    End If", "    ' next", "    If y Then", "    End If",
          "End Sub"},
         {"Sub A()", "", "    If x Then", "    End If", "", "    ' next", "", "    If y Then",
          "    End If", "", "End Sub"}},
        {"a comment after code on its line is no comment line",
         Blank({0}),
         {"x = 1 ' c", "Sub A()", "End Sub"},
         {"x = 1 ' c", "", "Sub A()", "End Sub"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ArrangeBlankLines, RunsOfEmptyLinesAreLimited) {
    const std::vector<FormatCase> cases = {
        {"to the count",
         Blank({}, Limit(1)),
         {"x = 1", "", "", "", "y = 2", "", ""},
         {"x = 1", "", "y = 2", ""},
         [](FormatOptions &o) { o.BlankLineLimit(false); }},
        {"to none, also those just inserted",
         Blank({3}, Limit(0)),
         {"Sub A()", "End Sub", "", "x = 1"},
         {"Sub A()", "End Sub", "x = 1"}},
        {"a count below zero keeps none",
         Blank({}, Limit(-1)),
         {"x = 1", "", "y = 2"},
         {"x = 1", "y = 2"}},
        {"a header line between empty lines does not end their run",
         Blank({}, Limit(1)),
         {"Public Property Get V() As Long", "", "Attribute V.VB_UserMemId = 0", "", "V = 1",
          "End Property"},
         {"Public Property Get V() As Long", "", "Attribute V.VB_UserMemId = 0", "V = 1",
          "End Property"}},
        {"a line of blanks counts as empty",
         Limit(1),
         {"Sub A()", "x = 1", "", "    ", "y = 2", "End Sub"},
         {"Sub A()", "    x = 1", "    ", "    y = 2", "End Sub"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

// An empty line inserted inside a procedure gets the blanks of its depth,
// as indentation gives every empty line there, so a second run moves nothing.
TEST(ArrangeBlankLines, EmptyLinesInsideAProcedureStandIndented) {
    VerifyFormat({"before and after procedures",
                  [](FormatOptions &o) {
                      o.InsertBlankLine(0, true);
                      o.InsertBlankLine(1, true);
                  },
                  {"Attribute VB_Name = \"M\"", "' doc", "Sub A()", "End Sub"},
                  {"Attribute VB_Name = \"M\"", "' doc", "", "Sub A()", "    ", "End Sub"}});
}
