#include "format/passes/ArrangeBlankLines.h"

#include <algorithm>

#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/passes/IndentLines.h"

namespace Sorvane::Passes {

namespace {

// The construct a statement kind belongs to: its blank-line switches are
// InsertBlankLine(2k) before and InsertBlankLine(2k + 1) after. -1 for kinds
// that get no blank lines.
std::int32_t ConstructOf(StatementKind kind) {
    switch (kind) {
    case skSub:
    case skFunction:
    case skProperty:
        return 0;
    case skEndSub:
    case skEndFunction:
    case skEndProperty:
        return 1;
    case skSelect:
        return 2;
    case skCase:
        return 3;
    case skEndSelect:
        return 4;
    case skIf:
    case skSimpleIf:
    case skPoundIf:
        return 5;
    case skElse:
    case skPoundElse:
        return 6;
    case skEndIf:
    case skPoundEndIf:
        return 7;
    case skDo:
    case skWhile:
        return 8;
    case skLoop:
    case skWend:
        return 9;
    case skWith:
        return 10;
    case skEndWith:
        return 11;
    case skFor:
        return 12;
    case skNext:
        return 13;
    case skLabel:
        return 14;
    default:
        return -1;
    }
}

bool InsertsAny(const FormatOptions &options) {
    for (std::int32_t index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
        if (options.InsertBlankLine(index))
            return true;
    return false;
}

} // namespace

bool ArrangeBlankLines::HasWork(const FormatOptions &options) {
    return InsertsAny(options) || options.BlankLineLimit();
}

// The insertion walk always counts; the limit adds a walk of its own.
std::int32_t ArrangeBlankLines::Sweeps(const FormatOptions &options) {
    return options.BlankLineLimit() ? 2 : 1;
}

void ArrangeBlankLines::Run(FormatLines &lines, const FormatOptions &options,
                            PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    mBlankRun = 0;
    if (InsertsAny(options)) {
        InsertBlankLines(lines, options, progress);
        // The inserted lines get the blanks that indentation gives every other
        // blank line, so that a second run finds nothing to change.
        IndentLines().IndentBlankLines(lines, options);
    } else
        progress.TickProgress(lines.Count());
    progress.UpdateProgressTotal(lines);
    if (options.BlankLineLimit())
        LimitBlankLines(lines, options, progress);
}

void ArrangeBlankLines::InsertBlankLines(FormatLines &lines, const FormatOptions &options,
                                         PassProgress &progress) {
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        if (!line.NoFormat) {
            if (IsBlankLine(lines, index)) {
                ++mBlankRun;
            } else {
                // A blank line inserted after the line comes next in the walk and
                // counts like any other, so the next statement gets no second one.
                index += InsertAround(lines, index, options);
                mBlankRun = 0;
            }
        }
        progress.TickProgress();
    }
}

std::int32_t ArrangeBlankLines::InsertAround(FormatLines &lines, std::int32_t index,
                                             const FormatOptions &options) {
    std::int32_t construct = ConstructOf(lines.Items(index).Kind);
    if (construct < 0)
        return 0;
    std::int32_t inserted = 0;
    // The blank line goes directly before the statement, below any comment
    // lines over it.
    if (options.InsertBlankLine(2 * construct) && !ContinuesPhysicalLine(lines, index) &&
        mBlankRun == 0) {
        lines.Insert(index, true);
        ++index;
        inserted = 1;
    }
    if (options.InsertBlankLine(2 * construct + 1) && !ChainsOn(lines, index)) {
        std::int32_t next = NextWritten(lines, index);
        bool last = next > lines.Count();
        // A header line (an attribute of the procedure) stays right after the
        // line it belongs to; a line that holds only its number is no blank
        // line.
        if (last || (lines.Items(next).HasContent() && !lines.Items(next).NoFormat))
            lines.Insert(index, false);
    }
    return inserted;
}

void ArrangeBlankLines::LimitBlankLines(FormatLines &lines, const FormatOptions &options,
                                        PassProgress &progress) {
    // A limit below 0 keeps no blank line, as 0 does; it never reaches other lines.
    std::int32_t limit =
        std::clamp(options.BlankLineLimitCount(), 0, FormatOptions::MaxBlankLineLimitCount);
    std::int32_t run = 0;
    for (std::int32_t index = 1; index <= lines.Count(); ++index) {
        FormatLine &line = lines.Items(index);
        // Header lines and deleted lines do not end a run of blank lines.
        if (!line.NoFormat) {
            if (!IsBlankLine(lines, index)) {
                run = 0;
            } else if (++run > limit) {
                line.Delete(true);
                --run;
            }
        }
        progress.TickProgress();
    }
}

} // namespace Sorvane::Passes
