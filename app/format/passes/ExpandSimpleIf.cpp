#include "format/passes/ExpandSimpleIf.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Text.h"
#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/SourceText.h"

namespace Sorvane::Passes {

namespace {

// A single-line If cut into its parts.
struct SimpleIfParts {
    // The condition up to and including "Then" and the blank after it.
    std::string Head;
    std::string ThenPart;
    // Empty when the statement has no Else.
    std::string ElsePart;
    bool HasElse = false;
};

bool IsLineNumber(const std::string &statement) {
    if (statement.empty())
        return false;
    for (char c : statement)
        if (!IsDigit(c))
            return false;
    return true;
}

// Cuts text at its keywords. A word is a run of characters up to a blank
// outside a string literal. Returns nothing unless the shape is beyond doubt:
// one Then, at most one Else and after it, no If nested in the statements, and
// statements on both sides that are neither empty nor a bare line number (a
// jump target, not a statement).
std::optional<SimpleIfParts> CutSimpleIf(const std::string &text) {
    std::size_t thenBlank = 0; // the blank after Then
    std::size_t elseBegin = 0; // the E of Else
    std::size_t elseBlank = 0; // the blank after Else, or the end
    bool firstWord = true;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while ((pos = text.find_first_not_of(' ', pos)) != std::string::npos) {
        std::size_t begin = pos;
        CodeCursor at(text, pos);
        while (!at.AtEnd() && !(at.InCode() && at.Char() == ' '))
            at.Next();
        pos = at.Pos();
        std::string word = text.substr(begin, pos - begin);
        if (firstWord) {
            firstWord = false;
            if (!Kelo::EqualsNoCase(word, "If"))
                return std::nullopt;
        } else if (Kelo::EqualsNoCase(word, "Then")) {
            if (thenBlank != 0 || pos >= n)
                return std::nullopt;
            thenBlank = pos;
        } else if (Kelo::EqualsNoCase(word, "Else")) {
            if (thenBlank == 0 || elseBegin != 0)
                return std::nullopt;
            elseBegin = begin;
            elseBlank = pos;
        } else if (Kelo::EqualsNoCase(word, "If") || Kelo::EqualsNoCase(word, "ElseIf")) {
            return std::nullopt;
        }
    }
    if (thenBlank == 0)
        return std::nullopt;

    SimpleIfParts parts;
    parts.Head = text.substr(0, thenBlank + 1);
    parts.HasElse = elseBegin != 0;
    std::size_t thenEnd = parts.HasElse ? elseBegin : n;
    parts.ThenPart = Kelo::Trim(text.substr(thenBlank + 1, thenEnd - thenBlank - 1));
    if (parts.HasElse)
        parts.ElsePart = Kelo::Trim(text.substr(elseBlank));
    // "If a Then :" does nothing; there is no statement to move.
    if (parts.ThenPart.empty() || parts.ThenPart[0] == ':' || IsLineNumber(parts.ThenPart))
        return std::nullopt;
    if (parts.HasElse && (parts.ElsePart.empty() || IsLineNumber(parts.ElsePart)))
        return std::nullopt;
    return parts;
}

// True when the line shares its output line with the statement before or
// after it. A block If must begin its line, and what follows a single-line If
// after a ":" belongs to its condition: such lines stay as they are.
bool IsChained(const FormatLines &lines, const FormatLine &line) {
    return line.ChainNext || line.ChainPrevious || PreviousWrittenChains(lines, line.Index());
}

} // namespace

bool ExpandSimpleIf::HasWork(const FormatOptions &options) { return options.SimpleIf(); }

std::int32_t ExpandSimpleIf::Sweeps(const FormatOptions &options) {
    return HasWork(options) ? 1 : 0;
}

void ExpandSimpleIf::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    const std::string unit(
        static_cast<std::size_t>(std::clamp(options.IndentSize(), 0, FormatOptions::MaxIndentSize)),
        ' ');
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        std::optional<SimpleIfParts> parts;
        if (!line.NoFormat && line.Kind == skSimpleIf && !IsChained(lines, line))
            parts = CutSimpleIf(ReplaceLineBreaks(line.Text, " "));
        if (parts) {
            const std::string indent = line.Indent();
            // Each new line goes directly after the If line, so they are
            // inserted last to first.
            auto insert = [&](const std::string &text, StatementKind kind) {
                FormatLine &added = lines.Insert(line.Index(), false);
                added.Text = text;
                added.Kind = kind;
                added.HasCode = true;
            };
            insert(indent + "End If", skEndIf);
            if (parts->HasElse) {
                insert(indent + unit + parts->ElsePart, skNone);
                insert(indent + "Else", skElse);
            }
            insert(indent + unit + parts->ThenPart, skNone);
            // The If line ends at "Then", or one blank later where its
            // comment follows.
            line.Text = TrimRight(parts->Head) + (line.HasComment ? " " : "");
            line.Kind = skIf;
            line.RefreshContinued();
        }
        progress.TickProgress();
    }
}

} // namespace Sorvane::Passes
