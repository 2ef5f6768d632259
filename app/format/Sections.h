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

// Whether a run under these options may go by sections: none of them needs
// the whole file at once (removing line numbers looks for every jump to a
// number first, and adding Option Explicit for the statement anywhere).
bool FormatsInSections(const FormatOptions &options);

// Formats raw's lines in sections of at least sectionLines physical lines (0:
// the whole file as one) and writes them, in order, to writer. The progress
// hears of each section as it is written.
void FormatInSections(const RawText &raw, const FormatOptions &options, PassProgress &progress,
                      LineWriter &writer, std::size_t sectionLines);

} // namespace Sorvane
