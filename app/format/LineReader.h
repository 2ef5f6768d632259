#pragma once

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
    // The lines without their ends, as views into the bytes read: nothing is
    // copied, and the bytes must outlive them.
    std::vector<std::string_view> Lines;
    // How each line ended, one LineEnd per line (NoLineEnd for a last line
    // without an end).
    std::string Ends;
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
