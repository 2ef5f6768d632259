#include "format/passes/SplitDeclarations.h"

#include <string>
#include <vector>

#include "Text.h"
#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/SourceText.h"

namespace Sorvane::Passes {

namespace {

// The declarations of a list, cut at the commas that separate them. Commas in
// parentheses (array bounds, parameter lists), in brackets and in literals
// belong to their declaration. Empty when the brackets do not balance, since
// such a list cannot be cut safely.
std::vector<std::string> CutDeclarations(const std::string &list) {
    std::vector<std::string> pieces;
    int depth = 0;
    std::size_t start = 0;
    for (CodeCursor at(list); !at.AtEnd(); at.Next()) {
        if (!at.InCode()) {
            if (at.Step().Kind == Literal::Name && !at.Step().Closed)
                return {};
            continue;
        }
        const std::size_t pos = at.Pos();
        char c = at.Char();
        if (c == '(') {
            ++depth;
        } else if (c == ')' || c == ']') {
            if (--depth < 0)
                return {};
        } else if (c == ',' && depth == 0) {
            pieces.push_back(list.substr(start, pos - start));
            start = pos + 1;
        }
    }
    if (depth != 0)
        return {};
    pieces.push_back(list.substr(start));

    std::vector<std::string> declarations;
    for (const std::string &piece : pieces) {
        std::string declaration = Kelo::Trim(piece);
        if (!declaration.empty())
            declarations.push_back(std::move(declaration));
    }
    return declarations;
}

} // namespace

bool SplitDeclarations::HasWork(const FormatOptions &options) {
    return options.SplitDim() || options.SplitConst();
}

std::int32_t SplitDeclarations::Sweeps(const FormatOptions &options) {
    return HasWork(options) ? 1 : 0;
}

void SplitDeclarations::Run(FormatLines &lines, const FormatOptions &options,
                            PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    // The walk also reaches the lines a split inserts; each holds a single
    // declaration and stays as it is.
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        bool wanted = (line.Kind == skDeclaration && options.SplitDim()) ||
                      (line.Kind == skConst && options.SplitConst());
        if (wanted && !line.NoFormat && line.HasCode)
            SplitDeclarationList(lines, line);
        progress.TickProgress();
    }
}

void SplitDeclarations::SplitDeclarationList(FormatLines &lines, FormatLine &line) {
    if (line.Text.find(',') == std::string::npos || IsDirective(line.Text))
        return;
    // A list continued over several physical lines becomes one line per
    // declaration.
    std::string text = ReplaceLineBreaks(line.Text, "  ");
    // The keywords may stand apart by any number of blanks; the new lines get
    // them as the classifier recorded them, one blank apart.
    auto keywords = FindDeclarationKeywords(text, line.Decl);
    if (!keywords)
        return;
    std::vector<std::string> declarations = CutDeclarations(text.substr(keywords->End));
    if (declarations.size() < 2)
        return;

    // A list that follows another statement on its line stays on that line,
    // its declarations chained by ":": after a single-line If they belong to
    // the If, and a line of their own would take the statements after them out
    // of it.
    bool keepOnLine =
        line.ChainPrevious && line.Index() > 1 && lines.Items(line.Index() - 1).Kind != skLabel;
    const std::string prefix = line.Indent() + line.Decl + " ";
    FormatLine *previous = &line;
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        bool first = i == 0;
        bool last = i + 1 == declarations.size();
        FormatLine &added = lines.Insert(previous->Index(), false);
        added.Text = (first || !keepOnLine ? prefix : " " + line.Decl + " ") + declarations[i];
        added.HasCode = true;
        added.Kind = line.Kind;
        added.Decl = line.Decl;
        added.ChainPrevious = first ? line.ChainPrevious : keepOnLine;
        added.ChainNext = last ? line.ChainNext : keepOnLine;
        if (first)
            added.LineNumber = line.LineNumber;
        // The comment stays at the end of its physical line: after the first
        // declaration when each gets a line of its own, after the last when
        // they stay on one line.
        if (keepOnLine ? last : first) {
            added.Comment = line.Comment;
            added.HasComment = line.HasComment;
            if (added.HasComment)
                added.Text += ' ';
            added.RefreshContinued();
        }
        if (last)
            added.TrailingColon = line.TrailingColon;
        previous = &added;
    }
    line.Delete(true);
}

} // namespace Sorvane::Passes
