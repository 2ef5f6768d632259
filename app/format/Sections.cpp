#include "format/Sections.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Text.h"
#include "format/CodeScanner.h"
#include "format/DoFormat.h"
#include "format/FileFacts.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/LineReader.h"
#include "format/LineWriter.h"
#include "format/PassProgress.h"
#include "format/SourceText.h"
#include "format/passes/ApplyLineFixes.h"
#include "format/passes/ParseStructure.h"

namespace Sorvane {

namespace {

constexpr std::array<std::string_view, 3> ProcedureEnds = {"End Sub", "End Function",
                                                           "End Property"};

// A physical line without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text) { return TrimmedView(text, " \t"); }

// A physical line after which a section may end: a procedure's end alone.
bool MayEndSection(std::string_view physical) {
    const std::string_view text = Trimmed(physical);
    return std::any_of(ProcedureEnds.begin(), ProcedureEnds.end(),
                       [text](std::string_view end) { return Kelo::EqualsNoCase(text, end); });
}

// A physical line that goes on onto the next: it ends in "_", a comment's
// as well.
bool GoesOn(std::string_view physical) {
    const std::string_view text = Trimmed(physical);
    return !text.empty() && text.back() == '_';
}

// Whether word stands at pos of text, in any case.
bool WordAt(std::string_view text, std::size_t pos, std::string_view word) {
    return Kelo::EqualsNoCase(text.substr(pos, word.size()), word);
}

// Whether the bytes of a statement's physical lines may hold a jump to a line
// number or Erl: GoTo, GoSub, Resume or Erl anywhere, or Then or Else before
// a digit. Taking more than the passes do costs only time.
bool MayJump(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (WordAt(bytes, at, "GoTo") || WordAt(bytes, at, "GoSub") ||
            WordAt(bytes, at, "Resume") || WordAt(bytes, at, "Erl"))
            return true;
        if (WordAt(bytes, at, "Then") || WordAt(bytes, at, "Else")) {
            const std::size_t after = bytes.find_first_not_of(" \t_\r\n", at + 4);
            if (after < bytes.size() && IsDigit(bytes[after]))
                return true;
        }
    }
    return false;
}

// Whether the bytes of a statement's physical lines may hold Option
// Explicit.
bool MayHoldOptionExplicit(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at)
        if (WordAt(bytes, at, "Explicit"))
            return true;
    return false;
}

// A physical line that is neither blank nor a comment alone.
bool HoldsStatement(std::string_view physical) {
    const std::string_view text = Trimmed(physical);
    return !text.empty() && text.front() != '\'' && !IsRemAt(text, 0);
}

// The physical lines of one file and where sections may end in them.
class SectionPlan {
public:
    explicit SectionPlan(const RawText &raw) : mRaw(raw) {}

    // Gathers what the passes need of the whole file, a statement at a time.
    void GatherFacts(FileNeeds needs, const FormatOptions &options) {
        if (!needs.Any())
            return;
        for (std::size_t first = 0; first < Count();) {
            std::size_t end = first + 1;
            while (end < Count() && GoesOn(mRaw.Line(end - 1)))
                ++end;
            const std::string_view bytes =
                mRaw.Text.substr(mRaw.Starts[first], mRaw.Starts[end] - mRaw.Starts[first]);
            const bool jumps = needs.JumpTargets && MayJump(bytes);
            const bool option = needs.OptionExplicit && MayHoldOptionExplicit(bytes);
            if (jumps || option) {
                FormatLines lines;
                Read(first, end, lines, options);
                if (jumps)
                    mFacts.GatherJumps(lines);
                if (option && Passes::ParseStructure::FindsOptionExplicit(lines, options))
                    mOptionExplicitAt = std::max(mOptionExplicitAt, end);
            }
            first = end;
        }
    }

    // The facts for the passes over the lines from first up to end.
    FileFacts Facts(std::size_t first, std::size_t end) const {
        FileFacts facts = mFacts;
        // Option Explicit goes only before the first section's lines, which
        // see those of the statement they hold themselves.
        facts.OptionExplicitElsewhere = first > 0 || mOptionExplicitAt > end;
        return facts;
    }

    std::size_t Count() const { return mRaw.Count(); }

    // The first line at or after from that may end a section, and has lines
    // after it; the last line when there is none.
    std::size_t NextEnd(std::size_t from) const {
        for (std::size_t at = from; at + 1 < Count(); ++at)
            if (MayEndSection(mRaw.Line(at)))
                return at;
        return Count() - 1;
    }

    // One past the last line that a pass may look at after a section ending
    // at last: the lines after it up to its next statement, with every line
    // that statement goes on over. A line ending in "_" goes on onto the
    // next, a comment's as well.
    std::size_t LookAheadEnd(std::size_t last) const {
        bool continued = false;
        bool statement = false;
        for (std::size_t at = last + 1; at < Count(); ++at) {
            const std::string_view text = Trimmed(mRaw.Line(at));
            statement = statement || (!continued && HoldsStatement(text));
            continued = !text.empty() && text.back() == '_';
            if (statement && !continued)
                return at + 1;
        }
        return Count();
    }

    // Reads the lines from first up to end into lines.
    void Read(std::size_t first, std::size_t end, FormatLines &lines,
              const FormatOptions &options) const {
        if (first >= end)
            return;
        PassProgress quiet;
        BuildLogicalLines(mRaw.Lines(first, end), lines, options, quiet,
                          std::string_view(mRaw.Ends).substr(first, end - first));
    }

    std::string_view Line(std::size_t at) const { return mRaw.Line(at); }

private:
    const RawText &mRaw;
    FileFacts mFacts;
    // One past the last statement that holds Option Explicit (0: none).
    std::size_t mOptionExplicitAt = 0;
};

// Whether the formatted line, read from the physical line alone, left every
// pass as it was at the start of the file: a procedure's end on its own,
// outside any block (its indentation none), any header, Type or Enum
// (membersAfter), unchained and without a comment or number.
bool EndsSection(const FormatLine &line, std::string_view physical, bool membersAfter,
                 const FormatOptions &options) {
    if (line.Kind != skEndSub && line.Kind != skEndFunction && line.Kind != skEndProperty)
        return false;
    if (line.NoFormat || line.Delete() || line.ChainNext || line.ChainPrevious || line.HasComment ||
        !line.LineNumber.empty() || !line.BreakEnds.empty() || membersAfter)
        return false;
    if (Trimmed(line.Text) != Trimmed(physical))
        return false;
    const bool indents = options.Indent() && options.IndentSize() > 0;
    return !indents || line.Text.empty() || line.Text.front() != ' ';
}

} // namespace

void FormatInSections(const RawText &raw, const FormatOptions &options, PassProgress &progress,
                      LineWriter &writer, std::size_t sectionLines) {
    SectionPlan plan(raw);
    const std::size_t count = plan.Count();
    const std::int32_t sweeps = DoFormat::CountSweeps(options);
    progress.RawCount(static_cast<std::int32_t>(count));
    progress.UpdateProgressTotal(FormatLines());
    const bool sections = sectionLines > 0;
    plan.GatherFacts(DoFormat::Needs(options), options);
    // The lines read for places that turned out no section end may add a
    // twentieth to the lines of the file; past that, a section that cannot
    // end where it was to takes the rest of the file. So that a first place
    // tried fits in that twentieth as well, a file of few sections is cut
    // into smaller ones.
    const std::size_t retryLines = count / 20;
    const std::size_t firstStep =
        sections ? std::clamp<std::size_t>(retryLines, 1, sectionLines) : count;
    std::size_t retried = 0;
    // The procedure end before the section, read again as its first line.
    bool hasHead = false;
    std::size_t start = 0;
    while (start < count) {
        // A place that turns out no section end doubles the step to the next
        // one tried, so that a file without any is read a bounded number of
        // times.
        std::size_t step = firstStep;
        std::size_t last = sections ? plan.NextEnd(start + step - 1) : count - 1;
        for (;;) {
            const std::size_t first = hasHead ? start - 1 : start;
            const std::size_t end = last + 1;
            const std::size_t lookAheadEnd = end < count ? plan.LookAheadEnd(last) : end;
            FormatLines lines;
            plan.Read(first, start, lines, options);
            const std::int32_t headCount = lines.Count();
            plan.Read(start, end, lines, options);
            const FormatLine &firstLine = lines.Items(headCount + 1);
            const FormatLine &lastLine = lines.Items(lines.Count());
            const std::int32_t ownCount = lines.Count();
            plan.Read(end, lookAheadEnd, lines, options);
            const FormatLine *after =
                lines.Count() > ownCount ? &lines.Items(ownCount + 1) : nullptr;
            PassProgress quiet;
            DoFormat::RunPasses(lines, options, quiet, plan.Facts(first, lookAheadEnd));
            if (after) {
                bool members = false;
                for (std::int32_t index = 1; index <= lastLine.Index(); ++index)
                    members = Passes::ApplyLineFixes::MembersAfter(lines.Items(index), members);
                if (!EndsSection(lastLine, plan.Line(last), members, options)) {
                    retried += lookAheadEnd - first;
                    step *= 2;
                    last = plan.NextEnd(std::min(last + step, count - 1));
                    if (retried + (last + 1 - first) > retryLines)
                        last = count - 1;
                    continue;
                }
            }
            // Lines a pass put before the first one belong to the first
            // section; later ones, to the section before.
            writer.Write(lines, hasHead ? firstLine.Index() : 1,
                         after ? after->Index() : lines.Count() + 1, quiet);
            progress.TickProgress(sweeps * static_cast<std::int32_t>(end - start));
            hasHead = true;
            start = end;
            break;
        }
    }
}

} // namespace Sorvane
