#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/Classifier.h"
#include "format/FormatLine.h"

using namespace Sorvane;

namespace {

struct KindRow {
    std::string text;
    StatementKind kind;
    std::string decl = {};
};

} // namespace

TEST(Classifier, KindAndDeclarationKeywordFromTheFirstWords) {
    const std::vector<KindRow> rows = {
        {"dim x As Long", skDeclaration, "dim"},
        {"Static s As Long", skDeclaration, "Static"},
        {"CONST A = 1", skConst, "Const"},
        {"#Const DEBUG_ON = 1", skConst, "Const"},
        {"Private Const A = 1", skConst, "Private Const"},
        {"private const A = 1", skConst, "private Const"},
        {"Global Const G = 1", skConst, "Global Const"},
        {"Global g As Long", skDeclaration, "Global"},
        {"Public Declare Function F Lib \"x\" ()", skDeclaration, "Public"},
        {"Private WithEvents w As Form", skDeclaration, "Private"},
        {"Public", skDeclaration, "Public"},
        {"Friend x As Long", skNone},
        {"Sub A()", skSub},
        {"Private Sub A()", skSub},
        {"Friend Function F()", skFunction},
        {"Public Function F() As Long", skFunction},
        {"Property Get X()", skProperty},
        {"Public Property Let X(v)", skProperty},
        {"Friend Property Set X(v)", skProperty},
        {"Property X", skNone},
        {"Public Property X", skNone},
        {"Private Type T", skType},
        {"Friend Enum E", skEnum},
        {"Enum E", skEnum},
        {"Type T", skType},
        // A Static procedure is a procedure, whatever comes before Static.
        {"Static Sub A()", skSub},
        {"Static Function F()", skFunction},
        {"Static Property Get X()", skProperty},
        {"Public Static Sub A()", skSub},
        {"Private Static Function F() As Long", skFunction},
        {"Friend Static Property Let X(v)", skProperty},
        {"If x Then y = 1", skSimpleIf},
        {"If x Then", skIf},
        {"If(x) Then", skNone},
        {"ElseIf x Then", skElse},
        {"Else", skElse},
        {"#If DEBUG_ON Then", skPoundIf},
        {"#ElseIf X Then", skPoundElse},
        {"#End If", skPoundEndIf},
        {"Select Case x", skSelect},
        {"Case 1, 2", skCase},
        {"Do While x", skDo},
        {"Loop", skLoop},
        {"For Each o In c", skFor},
        {"Next i", skNext},
        {"With o", skWith},
        {"While x", skWhile},
        {"Wend", skWend},
        {"On Error GoTo E", skOnError},
        {"On x GoTo 10, 20", skNone},
        {"Resume Next", skResume},
        {"End Sub", skEndSub},
        {"End Function", skEndFunction},
        {"End Property", skEndProperty},
        {"End If", skEndIf},
        {"End Select", skEndSelect},
        {"End With", skEndWith},
        {"End Type", skEndType},
        {"End Enum", skEndEnum},
        {"End", skNone},
        {"Exit Sub", skNone},
        {"Option Explicit", skOptionExplicit},
        {"option explicit", skOptionExplicit},
        {"Option Base 1", skNone},
        {"    Dim a, _\r\n    b", skDeclaration, "Dim"},
    };
    for (const KindRow &row : rows) {
        SCOPED_TRACE(row.text);
        FormatLine line;
        line.Text = row.text;
        line.HasCode = true;
        ClassifyLine(line);
        EXPECT_EQ(row.kind, line.Kind);
        EXPECT_EQ(row.decl, line.Decl);
        EXPECT_EQ("", line.Words(1)) << "words are cleared";
    }
}

TEST(Classifier, LeavesLabelsHeaderLinesAndCommentLinesAlone) {
    FormatLine label;
    label.Text = "Dim";
    label.HasCode = true;
    label.Kind = skLabel;
    FormatLine header;
    header.Text = "Dim x";
    header.HasCode = true;
    header.NoFormat = true;
    FormatLine comment;
    comment.Text = "Dim x";
    for (FormatLine *line : {&label, &header, &comment}) {
        StatementKind before = line->Kind;
        ClassifyLine(*line);
        EXPECT_EQ(before, line->Kind);
        EXPECT_EQ("", line->Decl);
    }
}

TEST(Classifier, IdentifierIsANameBeforeAColonAtTheStartOfItsLine) {
    struct Row {
        std::string text;
        bool chainPrevious;
        bool chainNext;
        bool identifier;
    };
    const std::vector<Row> rows = {
        {"ErrHandler", false, true, true},
        {"  ErrHandler  ", false, true, true},
        {"a1_b", false, true, true},
        {"_x", false, true, true},
        {"\xC4nderung", false, true, true},
        {"1abc", false, true, false},
        {"a.b", false, true, false},
        {"a b", false, true, false},
        {"ErrHandler", true, true, false},
        {"ErrHandler", false, false, false},
        {"", false, true, true},
        // Keywords that stand alone before a ":" are statements.
        {"Else", false, true, false},
        {"loop", false, true, false},
        {"Next", false, true, false},
        {"Elsewhere", false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        FormatLine line;
        line.Text = row.text;
        line.ChainPrevious = row.chainPrevious;
        line.ChainNext = row.chainNext;
        EXPECT_EQ(row.identifier, IsIdentifier(line));
    }
}
