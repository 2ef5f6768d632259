#include "writers/EmitCharFormat.h"

#include <array>

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Background.h"
#include "content/Font.h"
#include "content/FontFormat.h"
#include "content/Fonts.h"
#include "content/Paragraph.h"
#include "content/TextBorder.h"
#include "writers/EmitParagraph.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 9> UnderlineWords = {
    "ulnone", "ul", "uld", "uldb", "ulw", "ulth", "uldashd", "uldashdd", "ulwave"};

constexpr std::array<std::string_view, 7> AnimationWords = {
    "animtext0", "animtext2", "animtext1", "animtext4", "animtext5", "animtext6", "animtext3"};

void EmitFontWord(Document &document, const FontFormat &format) {
    document.Writer().EmitControlWord("f",
                                      document.FontTable().Find(format.FontName()).FontNumber());
}

void EmitToggle(RtfWriter &w, std::string_view word, bool value, bool base) {
    if (value != base)
        w.EmitControlWord(word, RtfWriter::RtfFlag(value));
}

} // namespace

std::string_view UnderlineWord(okUnderlineStyle value) {
    if (value < okUnderlineNone || value > okUnderlineWave)
        return {};
    return UnderlineWords[static_cast<std::size_t>(value - okUnderlineNone)];
}

std::string_view AnimationWord(okTextAnimation value) {
    if (value < okTxAnimNone || value > okTxAnimSparkle)
        return {};
    return AnimationWords[static_cast<std::size_t>(value - okTxAnimNone)];
}

void EmitFullCharFormat(Document &document, const FontFormat &format, bool writePlain) {
    RtfWriter &w = document.Writer();
    if (writePlain)
        w.EmitControlWord("plain");
    if (format.Bold())
        w.EmitControlWord("b");
    if (format.AllCaps())
        w.EmitControlWord("caps");
    if (format.Subscript()) {
        w.EmitControlWord("sub");
        w.EmitControlWord("dn", RoundDown(format.SubscriptPosition() * 2));
    }
    if (!format.FontName().empty())
        EmitFontWord(document, format);
    w.EmitControlWord("fs", RoundDown(format.Size() * 2));
    if (format.Italic())
        w.EmitControlWord("i");
    if (format.Outline())
        w.EmitControlWord("outl");
    if (format.SmallCaps())
        w.EmitControlWord("scaps");
    if (format.Shadow())
        w.EmitControlWord("shad");
    if (format.Strikethrough())
        w.EmitControlWord("strike");
    if (format.Underline() != okUnderlineNone && !UnderlineWord(format.Underline()).empty())
        w.EmitControlWord(UnderlineWord(format.Underline()));
    if (format.Superscript()) {
        w.EmitControlWord("super");
        w.EmitControlWord("up", RoundDown(format.SuperscriptPosition() * 2));
    }
    if (format.Hidden())
        w.EmitControlWord("v");
    w.EmitControlWord("cf", document.ColorIndex(format.Color()));
    if (format.Animation() != okTxAnimNone && !AnimationWord(format.Animation()).empty())
        w.EmitControlWord(AnimationWord(format.Animation()));
    if (format.Emboss())
        w.EmitControlWord("embo");
    if (format.Engrave())
        w.EmitControlWord("impr");
    if (format.StrikethroughDouble())
        w.EmitControlWord("striked1");
}

void EmitCharFormatDiff(Document &document, const FontFormat &format, const FontFormat &base) {
    RtfWriter &w = document.Writer();
    EmitToggle(w, "b", format.Bold(), base.Bold());
    EmitToggle(w, "caps", format.AllCaps(), base.AllCaps());
    // Sub- and superscript are flags that a reader turns on whatever number
    // follows; "nosupersub" is the word that turns them off, and it takes both
    // away, so the one that stays on is written again.
    bool positionCleared = false;
    if (format.Subscript() != base.Subscript()) {
        if (format.Subscript()) {
            w.EmitControlWord("sub", RtfWriter::RtfFlag(true));
            w.EmitControlWord("dn", RoundDown(format.SubscriptPosition() * 2));
        } else {
            // The word drops the flags but not every reader drops the
            // lowered position with them, and some know only the switch.
            w.EmitControlWord("sub", RtfWriter::RtfFlag(false));
            w.EmitControlWord("nosupersub");
            w.EmitControlWord("dn", 0);
            positionCleared = true;
        }
    }
    if (format.FontName() != base.FontName() && !format.FontName().empty())
        EmitFontWord(document, format);
    if (format.Size() != base.Size())
        w.EmitControlWord("fs", RoundDown(format.Size() * 2));
    EmitToggle(w, "i", format.Italic(), base.Italic());
    EmitToggle(w, "outl", format.Outline(), base.Outline());
    EmitToggle(w, "scaps", format.SmallCaps(), base.SmallCaps());
    EmitToggle(w, "shad", format.Shadow(), base.Shadow());
    EmitToggle(w, "strike", format.Strikethrough(), base.Strikethrough());
    if (format.Underline() != base.Underline() && !UnderlineWord(format.Underline()).empty())
        w.EmitControlWord(UnderlineWord(format.Underline()));
    if (format.Superscript() != base.Superscript() || (positionCleared && format.Superscript())) {
        if (format.Superscript()) {
            w.EmitControlWord("super", RtfWriter::RtfFlag(true));
            w.EmitControlWord("up", RoundDown(format.SuperscriptPosition() * 2));
        } else {
            w.EmitControlWord("nosupersub");
            w.EmitControlWord("up", 0);
            if (format.Subscript()) {
                w.EmitControlWord("sub", RtfWriter::RtfFlag(true));
                w.EmitControlWord("dn", RoundDown(format.SubscriptPosition() * 2));
            }
        }
    }
    EmitToggle(w, "v", format.Hidden(), base.Hidden());
    if (format.Color() != base.Color())
        w.EmitControlWord("cf", document.ColorIndex(format.Color()));
    if (format.Animation() != base.Animation() && !AnimationWord(format.Animation()).empty())
        w.EmitControlWord(AnimationWord(format.Animation()));
    EmitToggle(w, "impr", format.Engrave(), base.Engrave());
    EmitToggle(w, "embo", format.Emboss(), base.Emboss());
    EmitToggle(w, "striked", format.StrikethroughDouble(), base.StrikethroughDouble());
}

void EmitOwnCharFormat(Document &document, const FontFormat &format, const Paragraph &paragraph) {
    EmitCharFormatDiff(document, format,
                       paragraph.HasFontFormat() ? paragraph.FontFormatPart()
                                                 : document.DefaultFontFormat());
}

void EmitTextBorder(Document &document, const TextBorder &border) {
    if (border.Style() == okBSNone || BorderStyleWord(border.Style()).empty())
        return;
    RtfWriter &w = document.Writer();
    w.EmitControlWord("chbrdr");
    EmitBorderStyle(document, border.Style());
    w.EmitControlWord("brdrw", RoundDown(border.Width() * 20));
    w.EmitControlWord("brdrcf", document.ColorIndex(border.Color()));
}

} // namespace OutputKelo::Impl
