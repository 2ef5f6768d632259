#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "format/LineEnd.h"

namespace Sorvane {

class FormatLines;
class PassProgress;

// The only place where lines become bytes again: the form's mark first, then
// each line, and every part of a continued one, with the end it was read
// with, or the form's usual end. The bytes go to the sink in blocks as they
// are made, so a file is never held whole; lines can come in several lists,
// one after another, as if they were one.
class LineWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    LineWriter(const SourceForm &form, Sink sink);

    // Writes the lines from index first up to (not including) end.
    void Write(const FormatLines &lines, std::int32_t first, std::int32_t end,
               PassProgress &progress);
    // Hands the sink what is still held; the text is then complete.
    void Finish();

private:
    // The form's mark, once, before anything else.
    void WriteMark();
    void Flush();

    SourceForm mForm;
    Sink mSink;
    std::string mBuffer;
    // The text of one line, kept to reuse its room.
    std::string mText;
    bool mMarkDone = false;
    // The bytes already handed to the sink, the last of them, and where the
    // physical line being written starts, counted over the whole text.
    std::size_t mHanded = 0;
    char mLastHanded = 0;
    std::size_t mLineStart = 0;
};

} // namespace Sorvane
