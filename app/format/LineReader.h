#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace Sorvane {

class FormatLines;
class FormatOptions;
class PassProgress;

// The physical lines of a source file's bytes, without their line ends. CR LF,
// a lone LF and a lone CR each end a line; a final line end adds no empty line.
std::deque<std::string> ReadRawLines(const std::string &bytes);

// The line end a file's text uses: its first one (CR LF, LF or CR), or CR LF
// for a text without any.
std::string_view FirstLineEnd(std::string_view bytes);

// Turns physical lines into logical lines, consuming raw: lines continued with
// " _" are joined into one, and a ":" outside literals cuts a line into one
// logical line per statement. Each logical line keeps its comment apart from
// its code and records how it was joined to its neighbours, so the writer can
// put the text back together.
//
// A file whose last line asks for a continuation raises "Input past end of
// file" (run-time error 62).
void BuildLogicalLines(std::deque<std::string> &raw, FormatLines &lines,
                       const FormatOptions &options, PassProgress &progress);

} // namespace Sorvane
