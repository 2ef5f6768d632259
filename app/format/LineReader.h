#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/LineEnd.h"

namespace Sorvane {

class FormatLines;
class FormatOptions;
class PassProgress;

// A source file's bytes as physical lines.
struct RawText {
    // The UTF-8 mark before the first line, and the end most lines have.
    SourceForm Form;
    // The bytes read, after any mark: the lines are views into them, so
    // nothing is copied, and the bytes must outlive them.
    std::string_view Text;
    // Where each line starts in Text, and last where the text ends: eight
    // bytes a line, half of what a view takes.
    std::vector<std::size_t> Starts;
    // How each line ended, one LineEnd per line (NoLineEnd for a last line
    // without an end).
    std::string Ends;

    std::size_t Count() const { return Ends.size(); }
    // The line at (from 0) without its end.
    std::string_view Line(std::size_t at) const {
        // An end of n CRs and an LF is written as n * 2 + 1.
        const auto end = static_cast<LineEnd>(Ends[at]);
        const std::size_t endBytes = end / 2u + end % 2u;
        return Text.substr(Starts[at], Starts[at + 1] - Starts[at] - endBytes);
    }
    // The lines from first up to end.
    std::vector<std::string_view> Lines(std::size_t first, std::size_t end) const;
    std::vector<std::string_view> Lines() const { return Lines(0, Count()); }
};

// The physical lines of a source file's bytes. CR LF, a lone LF and a lone CR
// each end a line, and so do CRs before a CR LF together with it; a final
// line end adds no empty line. A UTF-8 mark at the start is no part of the
// first line. The usual end is the one most lines have (of those that tie,
// the first the file uses); CR LF for a text without any.
RawText ReadRawLines(std::string_view bytes);

// Turns physical lines into logical lines: lines continued with
// " _" are joined into one, and a ":" outside literals cuts a line into one
// logical line per statement. Each logical line keeps its comment apart from
// its code and records how it was joined to its neighbours, so the writer can
// put the text back together, each physical line with its own end: ends
// holds one LineEnd per line of raw, in order (none given: the file's usual
// end for every line).
//
// A continuation asked for by the file's last line ends with the file: that
// line keeps its mark and is the statement's last part.
void BuildLogicalLines(std::span<const std::string_view> raw, FormatLines &lines,
                       const FormatOptions &options, PassProgress &progress,
                       std::string_view ends = {});

} // namespace Sorvane
