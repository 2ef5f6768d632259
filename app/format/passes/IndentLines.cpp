#include "format/passes/IndentLines.h"

#include <algorithm>
#include <string>

#include "format/CodeScanner.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/SourceText.h"

namespace Sorvane::Passes {

namespace {

// The statement that opens the block a closer ends, or skNone for a line that
// closes nothing.
StatementKind OpenerOf(StatementKind kind, bool poundIfBlocks) {
    switch (kind) {
    case skEndType:
        return skType;
    case skEndEnum:
        return skEnum;
    case skEndSub:
        return skSub;
    case skEndFunction:
        return skFunction;
    case skEndProperty:
        return skProperty;
    case skEndIf:
        return skIf;
    case skEndSelect:
        return skSelect;
    case skLoop:
        return skDo;
    case skNext:
        return skFor;
    case skEndWith:
        return skWith;
    case skWend:
        return skWhile;
    case skPoundEndIf:
        return poundIfBlocks ? skPoundIf : skNone;
    default:
        return skNone;
    }
}

bool IsOpener(StatementKind kind, bool poundIfBlocks) {
    switch (kind) {
    case skType:
    case skEnum:
    case skSub:
    case skFunction:
    case skProperty:
    case skIf:
    case skSelect:
    case skDo:
    case skFor:
    case skWith:
    case skWhile:
        return true;
    case skPoundIf:
        return poundIfBlocks;
    default:
        return false;
    }
}

bool IsProcedureHeader(StatementKind kind) {
    return kind == skSub || kind == skFunction || kind == skProperty;
}

// "Next j, i" ends two loops: one for each name after Next.
std::int32_t LoopsClosedByNext(const std::string &text) {
    std::string code = TrimLeft(ReplaceLineBreaks(text, "  "));
    std::int32_t names = 1;
    std::int32_t depth = 0;
    for (CodeCursor at(code); !at.AtEnd(); at.Next()) {
        // Commas inside literals separate no names.
        if (!at.InCode())
            continue;
        char c = at.Char();
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = std::max(depth - 1, 0);
        else if (c == ',' && depth == 0)
            ++names;
    }
    return names;
}

// A width of half steps, rounded to the nearest whole number of blanks, a half
// to the even neighbour.
std::int64_t Width(std::int32_t halfLevel, std::int32_t indentSize) {
    std::int64_t doubled = static_cast<std::int64_t>(halfLevel) *
                           std::clamp(indentSize, 0, FormatOptions::MaxIndentSize);
    std::int64_t width = doubled / 2;
    if (doubled % 2 != 0 && width % 2 != 0)
        ++width;
    return width;
}

// Puts width blanks (none below 1) in place of the text's leading blanks; a
// blank text becomes just the blanks.
void SetIndent(std::string &text, std::int64_t width) {
    std::size_t blanks = std::min(text.find_first_not_of(' '), text.size());
    std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (blanks != wanted)
        text.replace(0, blanks, wanted, ' ');
}

} // namespace

bool IndentLines::HasWork(const FormatOptions &options) { return options.Indent(); }

std::int32_t IndentLines::Sweeps(const FormatOptions &options) { return HasWork(options) ? 1 : 0; }

void IndentLines::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    Walk(lines, options, &progress, {});
}

void IndentLines::IndentBlankLines(FormatLines &lines, const FormatOptions &options) {
    if (HasWork(options))
        Walk(lines, options, nullptr, IsBlankLine);
}

void IndentLines::IndentInserted(FormatLines &lines, const FormatOptions &options,
                                 const std::unordered_set<const FormatLine *> &inserted) {
    if (HasWork(options) && !inserted.empty())
        Walk(lines, options, nullptr, [&inserted](const FormatLines &all, std::int32_t index) {
            return inserted.count(&all.Items(index)) != 0;
        });
}

void IndentLines::Walk(FormatLines &lines, const FormatOptions &options, PassProgress *progress,
                       const LineFilter &only) {
    mStack.clear();
    mHalfLevel = 0;
    // The physical line so far holds a single-line If, which owns the rest.
    bool inSingleIf = false;
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        if (!line.NoFormat) {
            bool continues = ContinuesPhysicalLine(lines, index);
            if (!continues)
                inSingleIf = false;
            if (!inSingleIf) {
                StatementKind kind = NestingKind(line);
                Close(line, kind, options);
                if (!continues) {
                    mHalfLevel = HalfLevel(kind, options);
                    if (!only || only(lines, index))
                        SetIndent(line.Text, Width(mHalfLevel, options.IndentSize()));
                }
                Open(kind, options);
            }
            if (line.Kind == skSimpleIf)
                inSingleIf = true;
        }
        if (progress)
            progress->TickProgress();
    }
}

StatementKind IndentLines::NestingKind(const FormatLine &line) const {
    // Conditional members (an #If inside the block) are members all the same.
    auto inner = std::find_if(mStack.rbegin(), mStack.rend(),
                              [](StatementKind kind) { return kind != skPoundIf; });
    if (inner == mStack.rend() || (*inner != skType && *inner != skEnum))
        return line.Kind;
    switch (line.Kind) {
    case skEndType:
    case skEndEnum:
    case skPoundIf:
    case skPoundElse:
    case skPoundEndIf:
    // A procedure can only follow the block, so it ends one left open.
    case skSub:
    case skEndSub:
    case skFunction:
    case skEndFunction:
    case skProperty:
    case skEndProperty:
        return line.Kind;
    default:
        return skNone;
    }
}

void IndentLines::Close(const FormatLine &line, StatementKind kind, const FormatOptions &options) {
    if (IsProcedureHeader(kind)) {
        while (!mStack.empty() && (mStack.back() == skType || mStack.back() == skEnum))
            mStack.pop_back();
        return;
    }
    StatementKind opener = OpenerOf(kind, !options.NoIndentPoundIf());
    if (opener == skNone)
        return;
    std::int32_t blocks = kind == skNext ? LoopsClosedByNext(line.Text) : 1;
    for (std::int32_t i = 0; i < blocks && !mStack.empty(); ++i)
        PopTo(opener);
}

void IndentLines::Open(StatementKind kind, const FormatOptions &options) {
    if (IsOpener(kind, !options.NoIndentPoundIf()))
        mStack.push_back(kind);
}

void IndentLines::PopTo(StatementKind opener) {
    while (!mStack.empty()) {
        StatementKind top = mStack.back();
        mStack.pop_back();
        if (top == opener)
            return;
    }
}

std::int32_t IndentLines::HalfLevel(StatementKind kind, const FormatOptions &options) const {
    // Deeper blocks keep the deepest indentation, so that the output stays
    // in proportion to the input however deep the nesting.
    auto depth = static_cast<std::int32_t>(std::min(mStack.size(), MaxIndentDepth)) * 2;
    // Else and Case against their block: with it, a step in, or half a step in.
    // A mode the options cannot name keeps the previous line's level.
    auto aligned = [&](std::int32_t mode) {
        switch (mode) {
        case 0:
            return std::max(depth - 2, 0);
        case 1:
            return depth;
        case 2:
            return std::max(depth - 1, 0);
        default:
            return mHalfLevel;
        }
    };
    switch (kind) {
    case skDeclaration:
        return options.NoIndentDim() ? 0 : depth;
    case skConst:
        return options.NoIndentConst() ? 0 : depth;
    case skElse:
        return aligned(options.ElseAlign());
    case skCase:
        return aligned(options.SelectCaseAlign());
    case skPoundIf:
    case skPoundEndIf:
        return options.NoIndentPoundIf() ? 0 : depth;
    case skPoundElse:
        return options.NoIndentPoundIf() ? 0 : aligned(options.ElseAlign());
    case skOnError:
    case skResume:
        return options.NoIndentOnError() ? 0 : depth;
    case skLabel:
        return 0;
    default:
        return depth;
    }
}

} // namespace Sorvane::Passes
