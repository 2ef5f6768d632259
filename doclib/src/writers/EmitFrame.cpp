#include "writers/EmitFrame.h"

#include <array>
#include <string_view>

#include "Document.h"
#include "content/Frame.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 3> ReferenceXWords = {"phmrg", "phpg", "phcol"};
constexpr std::array<std::string_view, 3> ReferenceYWords = {"pvmrg", "pvpg", "pvpara"};
// The named placements; okFOHNone and okFOVNone give the distance instead.
constexpr std::array<std::string_view, 6> OrientationXWords = {"",      "posxc", "posxl",
                                                               "posxr", "posxi", "posxo"};
constexpr std::array<std::string_view, 7> OrientationYWords = {"",      "posyil", "posyt",  "posyc",
                                                               "posyb", "posyin", "posyout"};
// Wrapping around is written out: a reader that is not told takes a frame as
// not wrapped.
constexpr std::array<std::string_view, 3> WrapWords = {"overlay", "nowrap", "wraparound"};

// The distance from the reference, when no placement is named; a negative
// distance has words of its own.
void EmitPosition(RtfWriter &w, std::string_view word, std::string_view negativeWord,
                  std::int32_t twips) {
    w.EmitControlWord(twips < 0 ? negativeWord : word, twips);
}

void EmitWord(RtfWriter &w, std::string_view word) {
    if (!word.empty())
        w.EmitControlWord(word);
}

} // namespace

void EmitFrame(Document &document, const Frame &frame) {
    if (!frame.Visible())
        return;
    RtfWriter &w = document.Writer();
    auto twips = [&document](double length) { return document.ToTwips(length); };
    if (std::int32_t width = twips(frame.Width()); width > 0)
        w.EmitControlWord("absw", width);
    if (std::int32_t height = twips(frame.Height()); height > 0)
        w.EmitControlWord("absh", frame.HeightExact() ? -height : height);
    EmitWord(w, WordOf(ReferenceXWords, frame.ReferenceX(), ""));
    if (frame.OrientationX() == okFOHNone)
        EmitPosition(w, "posx", "posnegx", twips(frame.Left()));
    else
        EmitWord(w, WordOf(OrientationXWords, frame.OrientationX(), ""));
    EmitWord(w, WordOf(ReferenceYWords, frame.ReferenceY(), ""));
    if (frame.OrientationY() == okFOVNone)
        EmitPosition(w, "posy", "posnegy", twips(frame.Top()));
    else
        EmitWord(w, WordOf(OrientationYWords, frame.OrientationY(), ""));
    if (frame.LockAnchor())
        w.EmitControlWord("abslock");
    EmitWord(w, WordOf(WrapWords, frame.Wrap(), ""));
    w.EmitControlWord("dfrmtxtx", twips(frame.TextWrapX()));
    w.EmitControlWord("dfrmtxty", twips(frame.TextWrapY()));
}

} // namespace OutputKelo::Impl
