#pragma once

#include <cstdint>
#include <string>

#include "format/FormatLines.h"

// Where the writer will put a logical line: statements of a ":" chain share one
// physical line, deleted lines are not written at all, and a line number takes
// room before the statement. The writer and the layout passes both go by
// these, so the passes measure columns and decide what starts a physical line
// as the lines will be written.
namespace Sorvane {

class FormatLine;
class FormatOptions;

// The nearest line before (after) the one at index that is written, or 0
// (Count + 1) when there is none.
std::int32_t PreviousWritten(const FormatLines &lines, std::int32_t index);
std::int32_t NextWritten(const FormatLines &lines, std::int32_t index);

// True when the line written before the one at index ends at a ":".
bool PreviousWrittenChains(const FormatLines &lines, std::int32_t index);

// True when the line goes on the physical line of the line written before it:
// that line ends at a ":" and this one came after the ":". Every walk asks
// this of every line, and most lines answer it from their own flag, so that
// test is inline.
inline bool ContinuesPhysicalLine(const FormatLines &lines, std::int32_t index) {
    if (index < 1 || index > lines.Count() || !lines.Items(index).ChainPrevious)
        return false;
    return PreviousWrittenChains(lines, index);
}

// True when the next line written goes on this line's physical line, after
// the ":" that ends this one.
bool ChainsOn(const FormatLines &lines, std::int32_t index);

// True when the line is written as a blank line of its own: it has neither
// code nor comment nor line number, whatever blanks it holds. An empty
// statement between two ":" is no line at all.
bool IsBlankLine(const FormatLines &lines, std::int32_t index);

// The index of the line that begins the physical line the line is written on.
std::int32_t PhysicalLineStart(const FormatLines &lines, std::int32_t index);

// The room a line number takes beyond the line's Text, as the writer puts it
// there.
std::int32_t NumberRoom(const FormatLine &line);
// Where the next statement of a ":" chain begins when the line's Text is
// written from column: after the Text's last physical part and its ":".
std::int32_t ColumnAfter(const FormatLine &line, std::int32_t column);

// The characters written before the line's Text on the physical line where
// the Text begins: the statements before it on a ":" chain, or the room its
// line number takes beyond the Text's leading blanks.
std::int32_t ColumnBefore(const FormatLines &lines, std::int32_t index);

// A string of blanks; none for a count below 1.
std::string Blanks(std::int64_t count);

} // namespace Sorvane
