#include "format/LineWriter.h"

#include <utility>

#include "CodePage.h"
#include "format/FormatLines.h"
#include "format/PassProgress.h"
#include "format/PhysicalLine.h"
#include "format/SourceText.h"

namespace Sorvane {

namespace {

// Bytes gathered before they go to the sink: large enough that a file goes
// in few writes, small beside any file worth streaming.
constexpr std::size_t BlockSize = 64 * 1024;

// A line break inside a line is written as a continuation mark before the
// line end.
constexpr std::string_view ContinuationMark = " _";

// The output text of one line, without its line end, in text (which is
// overwritten; the caller keeps it to reuse its room).
void LineText(const FormatLine &line, const NumberPlacement &place, std::string &text) {
    text.assign(place.Number);
    if (place.Blank)
        text += ' ';
    text.append(line.Text, place.TextFrom).append(line.Comment);
}

// Writes the parts of a line's texts, each line break inside them as a
// continuation mark and the end the physical line had there.
class BreakWriter {
public:
    BreakWriter(std::string &output, std::string_view ends, LineEnd usual)
        : mOutput(output), mEnds(ends), mUsual(usual) {}

    void Append(std::string_view text) {
        AppendAtLineBreaks(mOutput, text, [this] {
            mOutput.append(ContinuationMark);
            LineEnd end = mBreak < mEnds.size() ? static_cast<LineEnd>(mEnds[mBreak]) : NoLineEnd;
            AppendLineEnd(mOutput, end, mUsual);
            ++mBreak;
        });
    }

private:
    std::string &mOutput;
    std::string_view mEnds;
    LineEnd mUsual;
    std::size_t mBreak = 0;
};

} // namespace

LineWriter::LineWriter(const SourceForm &form, Sink sink) : mForm(form), mSink(std::move(sink)) {}

void LineWriter::Write(const FormatLines &lines, std::int32_t first, std::int32_t end,
                       PassProgress &progress) {
    WriteMark();
    for (std::int32_t index = first; index < end; ++index) {
        const FormatLine &line = lines.Items(index);
        if (!line.Delete()) {
            // A ":" chain goes on only onto a statement that is written and
            // came after the ":"; otherwise the line ends here, so the next
            // physical line is never glued on.
            bool chained = ChainsOn(lines, index);
            bool colon = chained || line.Kind == skLabel;
            NumberPlacement place = line.PlaceNumber();
            BreakWriter breaks(mBuffer, line.BreakEnds, mForm.Usual);
            if (place.Number.empty() && (line.Text.empty() || line.Text.back() != '\r')) {
                // Code and comment go straight to the output: no CR LF can
                // form where they meet.
                breaks.Append(line.Text);
                breaks.Append(line.Comment);
                if (colon)
                    mBuffer += ':';
            } else {
                LineText(line, place, mText);
                if (colon)
                    mText += ':';
                breaks.Append(mText);
            }
            if (!chained) {
                // An empty line after a lone CR ends in a lone CR too: an LF
                // there would read as one line end with the CR, and the line
                // would be gone.
                const std::size_t written = mHanded + mBuffer.size();
                const char last = mBuffer.empty() ? mLastHanded : mBuffer.back();
                const bool afterCr = written == mLineStart && mLineStart > 0 && last == '\r';
                AppendLineEnd(mBuffer, afterCr ? CrEnd : line.End, mForm.Usual);
                mLineStart = mHanded + mBuffer.size();
                if (mBuffer.size() >= BlockSize)
                    Flush();
            }
        }
        progress.TickProgress();
    }
}

void LineWriter::Finish() {
    WriteMark();
    Flush();
}

void LineWriter::WriteMark() {
    if (mMarkDone)
        return;
    mMarkDone = true;
    if (mForm.Utf8Mark)
        mBuffer += Kelo::Utf8Mark;
    mLineStart = mBuffer.size();
}

void LineWriter::Flush() {
    if (mBuffer.empty())
        return;
    mSink(mBuffer);
    mHanded += mBuffer.size();
    mLastHanded = mBuffer.back();
    mBuffer.clear();
}

} // namespace Sorvane
