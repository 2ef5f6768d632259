#pragma once

#include <cstddef>

namespace Sorvane {

struct RawText;
class FormatOptions;
class LineWriter;
class PassProgress;

// A large file is formatted a section at a time, so that only one section's
// lines are held at once. A section ends after a procedure's "End Sub",
// "End Function" or "End Property" standing alone on its line, where every
// pass starts over as it does at the start of a file: outside any block,
// procedure, Type, Enum or header, with no statement chained on. Each section
// is formatted with the procedure end before it and the lines after it up to
// the next statement, which the passes look at from its edges but which are
// written by its neighbours; so the text comes out byte for byte as if the
// file had been formatted whole. A procedure end that turns out not to be
// such a place (inside a conditional block, say) only makes the section
// longer.
//
// What the passes need to know of the whole file (see FileNeeds) is gathered
// first, in a walk over the physical lines that reads into logical lines only
// the statements that may hold it.

// Formats raw's lines in sections of at least sectionLines physical lines
// (fewer in a file of few sections; 0: the whole file as one) and writes
// them, in order, to writer. The progress
// hears of each section as it is written.
void FormatInSections(const RawText &raw, const FormatOptions &options, PassProgress &progress,
                      LineWriter &writer, std::size_t sectionLines);

} // namespace Sorvane
