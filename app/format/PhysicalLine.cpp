/*
 * Works out from chain flags and deletions which logical lines share a physical line, and at what
 * column each begins. Line indexes run from 1. Columns are found by walking back to the physical
 * line's start, then adding up widths forward.
 */
#include "format/PhysicalLine.h"

#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/SourceText.h"

namespace Sorvane {

std::int32_t NumberRoom(const FormatLine &line) { return line.PlaceNumber().Room(); }

std::int32_t ColumnAfter(const FormatLine &line, std::int32_t column) {
    // After a line break the text's last part starts afresh, so column no longer counts. Otherwise
    // column 4 and a text of 5 characters give 10, the ":" included.
    if (HasLineBreak(line.Text))
        return LastPartWidth(line.Text) + 1;
    return column + static_cast<std::int32_t>(line.Text.size()) + 1;
}

std::int32_t PreviousWritten(const FormatLines &lines, std::int32_t index) {
    std::int32_t previous = index - 1;
    while (previous >= 1 && lines.Items(previous).Delete())
        --previous;
    return previous;
}

std::int32_t NextWritten(const FormatLines &lines, std::int32_t index) {
    std::int32_t next = index + 1;
    while (next <= lines.Count() && lines.Items(next).Delete())
        ++next;
    return next;
}

bool PreviousWrittenChains(const FormatLines &lines, std::int32_t index) {
    std::int32_t previous = PreviousWritten(lines, index);
    return previous >= 1 && lines.Items(previous).ChainNext;
}

bool ChainsOn(const FormatLines &lines, std::int32_t index) {
    // Both neighbours must agree on the chain; past the last line, NextWritten's Count + 1 is
    // turned down by the range test.
    return lines.Items(index).ChainNext && ContinuesPhysicalLine(lines, NextWritten(lines, index));
}

bool IsBlankLine(const FormatLines &lines, std::int32_t index) {
    return !lines.Items(index).HasContent() && !ContinuesPhysicalLine(lines, index) &&
           !ChainsOn(lines, index);
}

std::int32_t PhysicalLineStart(const FormatLines &lines, std::int32_t index) {
    // Each step goes to a lower index of at least 1, so the walk ends.
    while (ContinuesPhysicalLine(lines, index))
        index = PreviousWritten(lines, index);
    return index;
}

std::int32_t ColumnBefore(const FormatLines &lines, std::int32_t index) {
    std::int32_t start = PhysicalLineStart(lines, index);
    const FormatLine &first = lines.Items(start);
    std::int32_t column = NumberRoom(first);
    for (std::int32_t at = start; at < index; ++at) {
        const FormatLine &line = lines.Items(at);
        if (!line.Delete())
            column = ColumnAfter(line, column);
    }
    return column;
}

std::string Blanks(std::int64_t count) {
    // A negative count cast to size_t would become a huge length.
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

} // namespace Sorvane
