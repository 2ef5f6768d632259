#include "format/Classifier.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Numbers.h"
#include "Text.h"
#include "format/CodeScanner.h"
#include "format/SourceText.h"

namespace Sorvane {

namespace {

bool IsWord(std::string_view word, std::string_view keyword) {
    return Kelo::EqualsNoCase(word, keyword);
}

bool IsAnyWord(std::string_view word, std::initializer_list<std::string_view> keywords) {
    for (std::string_view keyword : keywords)
        if (IsWord(word, keyword))
            return true;
    return false;
}

bool IsPropertyAccessor(std::string_view word) { return IsAnyWord(word, {"Get", "Set", "Let"}); }

// The kind of a procedure, type or enum header from its keyword and the word
// after it; skNone when the words make no such header.
StatementKind HeaderKind(std::string_view keyword, std::string_view next) {
    if (IsWord(keyword, "Sub"))
        return skSub;
    if (IsWord(keyword, "Function"))
        return skFunction;
    if (IsWord(keyword, "Enum"))
        return skEnum;
    if (IsWord(keyword, "Type"))
        return skType;
    if (IsWord(keyword, "Property") && IsPropertyAccessor(next))
        return skProperty;
    return skNone;
}

// A procedure declared Static: "Static Sub", "Static Function", "Static
// Property Get". Its local variables keep their values; it is still a
// procedure, not a declaration.
StatementKind StaticProcedureKind(std::string_view keyword, std::string_view next) {
    if (IsWord(keyword, "Sub"))
        return skSub;
    if (IsWord(keyword, "Function"))
        return skFunction;
    if (IsWord(keyword, "Property") && (next.empty() || IsPropertyAccessor(next)))
        return skProperty;
    return skNone;
}

void SetKind(FormatLine &line, StatementKind kind, std::string decl = {}) {
    line.Kind = kind;
    if (kind == skDeclaration || kind == skConst)
        line.Decl = std::move(decl);
}

// Statements that their first keyword alone makes, whatever follows it.
constexpr std::pair<std::string_view, StatementKind> KeywordKinds[] = {
    {"Sub", skSub},       {"Function", skFunction}, {"#If", skPoundIf},       {"Else", skElse},
    {"ElseIf", skElse},   {"#Else", skPoundElse},   {"#ElseIf", skPoundElse}, {"Case", skCase},
    {"Do", skDo},         {"Loop", skLoop},         {"For", skFor},           {"Next", skNext},
    {"Select", skSelect}, {"Enum", skEnum},         {"Type", skType},         {"Resume", skResume},
    {"While", skWhile},   {"Wend", skWend},         {"With", skWith}};

// The closing statements "End X" and "#End If".
bool ClassifyEnd(FormatLine &line, std::string_view w1, std::string_view w2) {
    if (IsWord(w1, "#End")) {
        if (IsWord(w2, "If"))
            SetKind(line, skPoundEndIf);
        return true;
    }
    if (!IsWord(w1, "End"))
        return false;
    static constexpr std::pair<std::string_view, StatementKind> ends[] = {
        {"Sub", skEndSub},   {"Function", skEndFunction}, {"Property", skEndProperty},
        {"If", skEndIf},     {"Select", skEndSelect},     {"With", skEndWith},
        {"Type", skEndType}, {"Enum", skEndEnum}};
    for (const auto &[word, kind] : ends)
        if (IsWord(w2, word))
            SetKind(line, kind);
    return true;
}

// Statements that open with a scope or storage word: Public, Private,
// Friend, Global, Static, Dim.
bool ClassifyScoped(FormatLine &line, std::string_view w1, std::string_view w2,
                    std::string_view w3) {
    if (IsWord(w1, "Static")) {
        if (StatementKind kind = StaticProcedureKind(w2, w3); kind != skNone)
            SetKind(line, kind);
        else
            SetKind(line, skDeclaration, std::string(w1));
    } else if (IsWord(w1, "Dim")) {
        SetKind(line, skDeclaration, std::string(w1));
    } else if (IsAnyWord(w1, {"Public", "Private"})) {
        if (IsWord(w2, "Const"))
            SetKind(line, skConst, std::string(w1) + " Const");
        else if (IsWord(w2, "Static") && StaticProcedureKind(w3, {}) != skNone)
            SetKind(line, StaticProcedureKind(w3, {}));
        else if (StatementKind kind = HeaderKind(w2, w3); kind != skNone)
            SetKind(line, kind);
        else if (!IsWord(w2, "Property"))
            SetKind(line, skDeclaration, std::string(w1));
    } else if (IsWord(w1, "Friend")) {
        if (IsWord(w2, "Static") && StaticProcedureKind(w3, {}) != skNone)
            SetKind(line, StaticProcedureKind(w3, {}));
        else if (StatementKind kind = HeaderKind(w2, w3); kind != skNone)
            SetKind(line, kind);
    } else if (IsWord(w1, "Global")) {
        if (IsWord(w2, "Const"))
            SetKind(line, skConst, "Global Const");
        else
            SetKind(line, skDeclaration, "Global");
    } else {
        return false;
    }
    return true;
}

// Statements whose kind depends on the word after the keyword, or that carry
// more than their kind.
bool ClassifyCompound(FormatLine &line, std::string_view w1, std::string_view w2) {
    if (IsAnyWord(w1, {"Const", "#Const"})) {
        SetKind(line, skConst, "Const");
    } else if (IsWord(w1, "If")) {
        SetKind(line, skIf);
        line.CheckForSimpleIf();
    } else if (IsWord(w1, "On")) {
        if (IsWord(w2, "Error"))
            SetKind(line, skOnError);
    } else if (IsWord(w1, "Property")) {
        if (IsPropertyAccessor(w2))
            SetKind(line, skProperty);
    } else if (IsWord(w1, "Option")) {
        if (IsWord(w2, "Explicit"))
            SetKind(line, skOptionExplicit);
    } else {
        return false;
    }
    return true;
}

void ClassifyWords(FormatLine &line, const std::array<std::string_view, 3> &words) {
    const std::string_view w1 = words[0];
    const std::string_view w2 = words[1];
    const std::string_view w3 = words[2];
    // Every keyword below is two to eight characters long and starts with one
    // of these; most statements are passed over here.
    constexpr std::string_view keywordStarts = "#CDEFGILNOPRSTW";
    if (w1.size() < 2 || w1.size() > 8 ||
        keywordStarts.find(Kelo::UpperChar(w1[0])) == std::string_view::npos)
        return;
    // No statement has As right after its keyword: "Case As Long" and
    // "Function As Long" declare members of a Type that bear those names.
    if (IsWord(w2, "As"))
        return;
    if (ClassifyScoped(line, w1, w2, w3) || ClassifyCompound(line, w1, w2) ||
        ClassifyEnd(line, w1, w2))
        return;
    for (const auto &[keyword, kind] : KeywordKinds)
        if (IsWord(w1, keyword)) {
            SetKind(line, kind);
            return;
        }
}

} // namespace

void ClassifyLine(FormatLine &line) {
    if (line.Kind == skLabel || line.NoFormat || !line.HasCode)
        return;
    // The words are looked at where they stand in the text; none is copied.
    ClassifyWords(line, FirstWords(line.Text));
    line.ClearWords();
}

bool IsIdentifier(const FormatLine &line) {
    return !line.ChainPrevious && line.ChainNext && IsLabelName(line.Text);
}

bool IsLabelName(const std::string &text) {
    std::string name = Kelo::Trim(text);
    // Statements that stand alone before a ":" ("Else: x = 1") are keywords,
    // never names of labels.
    if (IsAnyWord(name, {"Do", "Else", "End", "Loop", "Next", "Resume", "Return", "Stop", "Wend"}))
        return false;
    // A line number followed by ":" labels its line as well.
    if (!name.empty() && name[0] == '&')
        return Kelo::IsWholeNumber(name);
    if (!name.empty() && IsDigit(name[0]))
        return name.find_first_not_of("0123456789") == std::string::npos;
    return NameEnd(name, 0) == name.size();
}

} // namespace Sorvane
