/*
 * Turns character formats, underlines, animations and text borders into RTF control words on the
 * document's writer. One path writes a complete format, the other just the differences from a
 * base, limited by a mask of property bits. EmitElementCharFormat picks the arguments for the
 * second path from a run's or field's own format or its text style. The order of words matters
 * where one undoes another, as with sub- and superscript.
 */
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
#include "content/TextStyle.h"
#include "writers/EmitParagraph.h"

namespace OutputKelo::Impl {

namespace {

// Indexed by the enum value less okUnderlineNone, so the entries must stay in the enum's order.
constexpr std::array<std::string_view, 9> UnderlineWords = {
    "ulnone", "ul", "uld", "uldb", "ulw", "ulth", "uldashd", "uldashdd", "ulwave"};

// The enum's order is not that of the numbers: the second entry is "animtext2" and the last
// "animtext3". Sorting the list would change which animation is written.
constexpr std::array<std::string_view, 7> AnimationWords = {
    "animtext0", "animtext2", "animtext1", "animtext4", "animtext5", "animtext6", "animtext3"};

// Writes the font as its number in the document's font table, found by name. Both callers skip an
// empty name first.
void EmitFontWord(Document &document, const FontFormat &format) {
    document.Writer().EmitControlWord(
        "f", document.FontTable().Find(format.FontNameText()).FontNumber());
}

} // namespace

std::string_view UnderlineWord(okUnderlineStyle value) {
    // Tested before the cast, as a value below the first would wrap to a huge index. Callers take
    // the empty result as no word to write.
    if (value < okUnderlineNone || value > okUnderlineWave)
        return {};
    return UnderlineWords[static_cast<std::size_t>(value - okUnderlineNone)];
}

std::string_view AnimationWord(okTextAnimation value) {
    if (value < okTxAnimNone || value > okTxAnimSparkle)
        return {};
    return AnimationWords[static_cast<std::size_t>(value - okTxAnimNone)];
}

void EmitFullCharFormat(Document &document, const FontFormat &format, bool writePlain,
                        const FontFormat *inherited) {
    RtfWriter &w = document.Writer();
    // A switch that is on, or off where the reader would inherit it on.
    auto toggle = [&w, inherited](std::string_view word, bool value, bool inheritedValue) {
        // Without an inherited format an off switch needs no word; with one, bold that is on there
        // and off here gives "b" with 0.
        if (value)
            w.EmitControlWord(word);
        else if (inherited && inheritedValue)
            w.EmitControlWord(word, 0);
    };
    // Only gives the comparisons something to refer to when nothing is inherited; each of them
    // tests inherited as well.
    const FontFormat &base = inherited ? *inherited : format;
    // Has to come first, since "plain" resets the character properties and would wipe out words
    // written before it.
    if (writePlain)
        w.EmitControlWord("plain");
    toggle("b", format.Bold(), base.Bold());
    toggle("caps", format.AllCaps(), base.AllCaps());
    if (format.Subscript()) {
        w.EmitControlWord("sub");
        // Positions and the font size are held in points and written in half-points: a size of
        // 10.5 gives "fs21".
        w.EmitControlWord("dn", RoundDown(format.SubscriptPosition() * 2));
    }
    if (!format.FontNameText().empty())
        EmitFontWord(document, format);
    w.EmitControlWord("fs", RoundDown(format.Size() * 2));
    toggle("i", format.Italic(), base.Italic());
    toggle("outl", format.Outline(), base.Outline());
    toggle("scaps", format.SmallCaps(), base.SmallCaps());
    toggle("shad", format.Shadow(), base.Shadow());
    toggle("strike", format.Strikethrough(), base.Strikethrough());
    // A kind without a word falls through to the second branch, so it still ends an inherited
    // underline.
    if (format.Underline() != okUnderlineNone && !UnderlineWord(format.Underline()).empty())
        w.EmitControlWord(UnderlineWord(format.Underline()));
    else if (inherited && base.Underline() != okUnderlineNone)
        w.EmitControlWord(UnderlineWord(okUnderlineNone));
    if (format.Superscript()) {
        w.EmitControlWord("super");
        w.EmitControlWord("up", RoundDown(format.SuperscriptPosition() * 2));
    }
    // The one word that takes a raised or lowered position away.
    if (inherited && !format.Subscript() && !format.Superscript() &&
        (base.Subscript() || base.Superscript()))
        w.EmitControlWord("nosupersub");
    toggle("v", format.Hidden(), base.Hidden());
    w.EmitControlWord("cf", document.ColorIndex(format.Color()));
    if (format.Animation() != okTxAnimNone && !AnimationWord(format.Animation()).empty())
        w.EmitControlWord(AnimationWord(format.Animation()));
    else if (inherited && base.Animation() != okTxAnimNone)
        w.EmitControlWord(AnimationWord(okTxAnimNone));
    toggle("embo", format.Emboss(), base.Emboss());
    toggle("impr", format.Engrave(), base.Engrave());
    // The digit is part of the word here, because toggle would write a bare "striked" for the on
    // state.
    if (format.StrikethroughDouble())
        w.EmitControlWord("striked1");
    else if (inherited && base.StrikethroughDouble())
        w.EmitControlWord("striked0");
}

void EmitCharFormatDiff(Document &document, const FontFormat &format, const FontFormat &base) {
    EmitCharFormatChanges(document, format, &base, fpAll);
}

void EmitCharFormatChanges(Document &document, const FontFormat &format, const FontFormat *base,
                           std::uint32_t only) {
    RtfWriter &w = document.Writer();
    // Whether a property of only is to be written: it differs from the base,
    // or there is none.
    auto changed = [base, only](FontProperty property, auto value, auto baseValue) {
        // Tests base itself and not b, which stands for format when there is no base and would
        // make every value look unchanged.
        return (only & property) && (!base || value != baseValue);
    };
    const FontFormat &b = base ? *base : format;
    auto toggle = [&](FontProperty property, std::string_view word, bool value, bool baseValue) {
        if (changed(property, value, baseValue))
            w.EmitControlWord(word, RtfWriter::RtfFlag(value));
    };
    toggle(fpBold, "b", format.Bold(), b.Bold());
    toggle(fpAllCaps, "caps", format.AllCaps(), b.AllCaps());
    // Sub- and superscript are flags that a reader turns on whatever number
    // follows; "nosupersub" is the word that turns them off, and it takes both
    // away, so the one that stays on is written again.
    bool positionCleared = false;
    // Going from subscript to superscript clears the position here, then "super" and "up" follow
    // further down. If superscript was on in both formats, positionCleared has it written again
    // although it did not change.
    if (changed(fpSubscript, format.Subscript(), b.Subscript())) {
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
    // An empty name writes nothing even where the base names a font, so the reader keeps the font
    // in force.
    if (changed(fpFontName, format.FontNameText(), b.FontNameText()) &&
        !format.FontNameText().empty())
        EmitFontWord(document, format);
    if (changed(fpSize, format.Size(), b.Size()))
        w.EmitControlWord("fs", RoundDown(format.Size() * 2));
    toggle(fpItalic, "i", format.Italic(), b.Italic());
    toggle(fpOutline, "outl", format.Outline(), b.Outline());
    toggle(fpSmallCaps, "scaps", format.SmallCaps(), b.SmallCaps());
    toggle(fpShadow, "shad", format.Shadow(), b.Shadow());
    toggle(fpStrikethrough, "strike", format.Strikethrough(), b.Strikethrough());
    // Ending an underline needs no branch of its own, as okUnderlineNone has the word "ulnone".
    if (changed(fpUnderline, format.Underline(), b.Underline()) &&
        !UnderlineWord(format.Underline()).empty())
        w.EmitControlWord(UnderlineWord(format.Underline()));
    if (changed(fpSuperscript, format.Superscript(), b.Superscript()) ||
        (positionCleared && format.Superscript())) {
        if (format.Superscript()) {
            w.EmitControlWord("super", RtfWriter::RtfFlag(true));
            w.EmitControlWord("up", RoundDown(format.SuperscriptPosition() * 2));
        } else {
            // This also takes away a subscript written above. Going from superscript to subscript
            // gives "sub" and "dn", then "nosupersub" and "up" 0, so "sub" and "dn" are repeated
            // after it.
            w.EmitControlWord("nosupersub");
            w.EmitControlWord("up", 0);
            if (format.Subscript()) {
                w.EmitControlWord("sub", RtfWriter::RtfFlag(true));
                w.EmitControlWord("dn", RoundDown(format.SubscriptPosition() * 2));
            }
        }
    }
    toggle(fpHidden, "v", format.Hidden(), b.Hidden());
    if (changed(fpColor, format.Color(), b.Color()))
        w.EmitControlWord("cf", document.ColorIndex(format.Color()));
    if (changed(fpAnimation, format.Animation(), b.Animation()) &&
        !AnimationWord(format.Animation()).empty())
        w.EmitControlWord(AnimationWord(format.Animation()));
    toggle(fpEngrave, "impr", format.Engrave(), b.Engrave());
    toggle(fpEmboss, "embo", format.Emboss(), b.Emboss());
    toggle(fpStrikethroughDouble, "striked", format.StrikethroughDouble(), b.StrikethroughDouble());
}

void EmitElementCharFormat(Document &document, const FontFormat *own, const TextStyle *style,
                           const Paragraph &paragraph) {
    // An own format is compared in all properties and the style is then ignored. A style counts
    // only with the properties given to it: one that sets just bold leaves the paragraph's italic
    // alone. With neither, nothing is written.
    if (own)
        EmitCharFormatDiff(document, *own, paragraph.EffectiveFontFormat());
    else if (style)
        EmitCharFormatChanges(document, style->FontFormatPart(), &paragraph.EffectiveFontFormat(),
                              style->FontFormatPart().GivenProperties());
}

void EmitTextBorder(Document &document, const TextBorder &border) {
    // No style, or one without a word, writes nothing at all, so no "chbrdr" is left without a
    // line style.
    if (border.Style() == okBSNone || BorderStyleWord(border.Style()).empty())
        return;
    RtfWriter &w = document.Writer();
    // Must precede the style, width and colour, which describe the border it opens.
    w.EmitControlWord("chbrdr");
    EmitBorderStyle(document, border.Style());
    // Points become twips: the default width of 1.0 gives "brdrw20".
    w.EmitControlWord("brdrw", RoundDown(border.Width() * 20));
    w.EmitControlWord("brdrcf", document.ColorIndex(border.Color()));
}

} // namespace OutputKelo::Impl
