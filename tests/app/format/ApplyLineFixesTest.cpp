#include <vector>

#include <gtest/gtest.h>

#include "VerifyFormat.h"
#include "format/FormatLine.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatCase;
using TestSupport::OptionChanges;
using TestSupport::Plain;
using TestSupport::VerifyFormat;

namespace {

const OptionChanges FixTypes = [](FormatOptions &o) { o.FixTypeDeclarations(true); };
const OptionChanges NoFixTypes = [](FormatOptions &o) { o.FixTypeDeclarations(false); };
const OptionChanges RemoveNext = [](FormatOptions &o) { o.RemoveNextVariable(true); };
const OptionChanges NoRemoveNext = [](FormatOptions &o) { o.RemoveNextVariable(false); };
const OptionChanges FixGlobal = [](FormatOptions &o) { o.FixDeclarationGlobal(true); };
const OptionChanges NoFixGlobal = [](FormatOptions &o) { o.FixDeclarationGlobal(false); };
const OptionChanges AllFixes = [](FormatOptions &o) {
    o.FixTypeDeclarations(true);
    o.RemoveNextVariable(true);
    o.FixDeclarationGlobal(true);
};

} // namespace

TEST(ApplyLineFixes, TypeCharactersBecomeTypesOrGo) {
    const std::vector<FormatCase> cases = {
        {"declared names get As clauses, other names lose the character",
         Plain(FixTypes),
         {"Dim a%, b$", "Const K& = 5", "Static c@, d!, e#", "x% = 1", "s = Left$(t, 1)",
          "s$ = \"50%\""},
         {"Dim a As Integer, b As String", "Const K As Long = 5",
          "Static c As Currency, d As Single, e As Double", "x = 1", "s = Left(t, 1)",
          "s = \"50%\""},
         NoFixTypes},
        {"an array's type follows its bounds",
         Plain(FixTypes),
         {"Dim c%(10)", "Dim m%(1 To 3, n% To 4), q@"},
         {"Dim c(10) As Integer", "Dim m(1 To 3, n To 4) As Integer, q As Currency"}},
        {"names in a declaration's expressions are not declared",
         Plain(FixTypes),
         {"Const B& = A& * 2, C$ = \"x\" & Chr$(0)", "Dim a(n%) As Long"},
         {"Const B As Long = A * 2, C As String = \"x\" & Chr(0)", "Dim a(n) As Long"}},
        {"ReDim declares its arrays",
         Plain(FixTypes),
         {"ReDim a%(10), b$(1 To n%)", "ReDim Preserve c&(UBound(c&) + 1)"},
         {"ReDim a(10) As Integer, b(1 To n) As String",
          "ReDim Preserve c(UBound(c) + 1) As Long"}},
        {"modifiers stand before the declared name",
         Plain(FixTypes),
         {"Dim WithEvents w As Foo, n#"},
         {"Dim WithEvents w As Foo, n As Double"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ApplyLineFixes, ProcedureHeadersKeepTheirTypes) {
    // A parameter's type character becomes its As clause; the procedure's own
    // name keeps its character, since that is its return type.
    const std::vector<FormatCase> cases = {
        {"function, sub and property headers",
         Plain(FixTypes),
         {"Function F$(ByVal s$, Optional n% = 1, Optional m& = &HFF&)", "End Function",
          "Sub S(a%(), ParamArray v())", "End Sub", "Property Let P(ByVal v$)", "End Property"},
         {"Function F$(ByVal s As String, Optional n As Integer = 1, Optional m As Long = &HFF&)",
          "End Function", "Sub S(a() As Integer, ParamArray v())", "End Sub",
          "Property Let P(ByVal v As String)", "End Property"}},
        {"declared procedures and events",
         Plain(FixTypes),
         {"Private Declare Function F& Lib \"k\" (ByVal s$, ByRef n%)",
          "Declare Function G% Lib \"k\" Alias \"g\" (ByVal s$)", "Public Event E(ByVal a!)"},
         {"Private Declare Function F& Lib \"k\" (ByVal s As String, ByRef n As Integer)",
          "Declare Function G% Lib \"k\" Alias \"g\" (ByVal s As String)",
          "Public Event E(ByVal a As Single)"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ApplyLineFixes, TypeCharactersThatEndNoNameStay) {
    // Literals, file numbers, the "!" of a member access and directives keep
    // their text.
    const std::vector<std::string> unchanged = {
        "d = #1/2/2000#",
        "Print #1, x",
        "Open f For Input As #1",
        "y = 3.14#",
        "z = &HFF& + &O17% + 1.5E+10# + .5! + 1D-3 + -1&",
        "v = rs!Name",
        "Set c = Forms!F!T",
        "w = rs![My Field]",
        "Print#1, x",
        "#Const DEBUG_ON = 1",
        "#If Win32 Then",
        "#End If",
    };
    VerifyFormat({"literals and operators", Plain(FixTypes), unchanged, unchanged});
}

TEST(ApplyLineFixes, NextLosesItsVariable) {
    const std::vector<FormatCase> cases = {
        {"one name goes, with or without a comment",
         Plain(RemoveNext),
         {"For i = 1 To 3", "    Next i", "Next", "Next i ' c", "Next _", "  i%"},
         {"For i = 1 To 3", "    Next", "Next", "Next ' c", "Next"},
         NoRemoveNext},
        // Without its names the statement would close one loop, not two.
        {"a Next that closes two loops stays",
         Plain(RemoveNext),
         {"Next i, j", "Next i,j"},
         {"Next i, j", "Next i,j"}},
        {"a name in brackets goes whole",
         Plain(RemoveNext),
         {"Next [Row Count]", "Next [a b] ' c"},
         {"Next", "Next ' c"}},
        {"only Next statements",
         Plain(RemoveNext),
         {"NextItem x", "x = Next1"},
         {"NextItem x", "x = Next1"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ApplyLineFixes, ModuleDeclarationsSayPublicOrPrivate) {
    const std::vector<FormatCase> cases = {
        {"outside procedures only",
         Plain(FixGlobal),
         {"Global Const A = 1", "Global g As Long", "Dim m As Long", "Const K = 1", "Sub A()",
          "Dim x", "Const L = 2", "End Sub", "Dim y", "Public p", "Private Const Q = 1",
          "Static s"},
         {"Public Const A = 1", "Public g As Long", "Private m As Long", "Private Const K = 1",
          "Sub A()", "Dim x", "Const L = 2", "End Sub", "Private y", "Public p",
          "Private Const Q = 1", "Static s"},
         NoFixGlobal},
        {"functions and properties are procedures too",
         Plain(FixGlobal),
         {"Function F()", "Dim x", "End Function", "Public Property Get P()", "Dim y",
          "End Property", "Dim z"},
         {"Function F()", "Dim x", "End Function", "Public Property Get P()", "Dim y",
          "End Property", "Private z"}},
        {"keywords apart by several blanks or a continuation",
         Plain(FixGlobal),
         {"Global  Const A = 1", "global _", "  const B = 1"},
         {"Public Const A = 1", "Public Const B = 1"}},
        {"a directive keeps its text",
         Plain(FixGlobal),
         {"#Const DEBUG_ON = 1"},
         {"#Const DEBUG_ON = 1"}},
        // A Static procedure is a procedure: its locals stay local.
        {"inside a Static procedure",
         Plain(FixGlobal),
         {"Static Sub A()", "Dim x", "End Sub", "Private Static Function F()", "Dim y",
          "End Function"},
         {"Static Sub A()", "Dim x", "End Sub", "Private Static Function F()", "Dim y",
          "End Function"}},
    };
    for (const FormatCase &row : cases)
        VerifyFormat(row);
}

TEST(ApplyLineFixes, HeaderLinesAreLeftAlone) {
    const std::vector<std::string> header = {
        "VERSION 5.00", "Begin VB.Form F", "   Tag = x%", "Dim a%", "Global g&", "Next i",
    };
    // The designer block never closes, so every line is out of reach.
    VerifyFormat({"unclosed designer block", Plain(AllFixes), header, header});
}

// A member of a Type or Enum may bear a keyword's name; it is no statement.
TEST(ApplyLineFixes, MembersOfTypesAndEnumsStay) {
    const std::vector<std::string> members = {
        "Private Type Node", "Next As Long",  "Global As Long",
        "Dim As Long",       "Const As Long", "Items(1 To N%) As Integer",
        "End Type",          "Enum E",        "Size = 4&",
        "End Enum",
    };
    std::vector<std::string> expected = members;
    expected.push_back("Private x As Integer");
    std::vector<std::string> input = members;
    input.push_back("Dim x%");
    VerifyFormat({"keyword names and bounds", Plain(AllFixes), input, expected});
}

// The rewrites are the line's own and go by what the classifier made of it.
TEST(ApplyLineFixes, RewritesGoByTheLinesKind) {
    FormatLine next;
    next.Text = "Next i";
    next.HasCode = true;
    next.RemoveNextVariable();
    EXPECT_EQ("Next i", next.Text) << "a line not classified as Next";
    next.Kind = skNext;
    next.RemoveNextVariable();
    EXPECT_EQ("Next", next.Text);

    FormatLine declaration;
    declaration.Text = "Dim x%";
    declaration.HasCode = true;
    declaration.Kind = skDeclaration;
    declaration.Decl = "Dim";
    declaration.FixDeclarationGlobal();
    EXPECT_EQ("Private x%", declaration.Text);
    EXPECT_EQ("Private", declaration.Decl);
    declaration.ReplaceTypeDeclareCharacter();
    EXPECT_EQ("Private x As Integer", declaration.Text);
    declaration.Kind = skNone;
    declaration.Text = "y = x%";
    declaration.ReplaceTypeDeclareCharacter();
    EXPECT_EQ("y = x", declaration.Text);
}
