/*
 * Holds the parts of a character format that need the document or touch more than one property.
 * Each setter changes the values and marks bits in the given set, and that set later decides what
 * an overlay passes on. An inline element builds its format by copying its paragraph's whole and
 * then overlaying its style's given values; the order matters, since a whole copy replaces
 * everything, the given set included.
 */
#include "content/FontFormat.h"

#include "Document.h"
#include "content/Font.h"
#include "content/Fonts.h"

namespace OutputKelo {

FontFormat::~FontFormat() = default;

namespace Impl {

// Assigned without a setter, so the default name does not count as given.
void FontFormat::Attach() { mValues.FontName = Doc().DefaultFontName(); }

void FontFormat::Renew() {
    mValues = Values();
    mGiven = 0;
    // Has to follow the reset, which leaves the font name empty; the default name is read afresh
    // here.
    Attach();
}

void FontFormat::CheckNotEmitted() const {
    // The owner is not consulted while a copy is running, so a copy can fill a format that a
    // client may no longer change.
    if (!Copying())
        CheckFormatOwner({ObjectKind::Paragraph, ObjectKind::TextItem, ObjectKind::Field});
}

void FontFormat::Emboss(bool value) {
    CheckNotEmitted();
    mValues.Emboss = value;
    mGiven |= fpEmboss;
    // Turning one on turns the other off and marks both as given, so an overlay carries the
    // cleared one along too. Turning one off leaves the other alone.
    if (value) {
        mValues.Engrave = false;
        mGiven |= fpEngrave;
    }
}

void FontFormat::Engrave(bool value) {
    CheckNotEmitted();
    mValues.Engrave = value;
    mGiven |= fpEngrave;
    if (value) {
        mValues.Emboss = false;
        mGiven |= fpEmboss;
    }
}

void FontFormat::FontName(const std::string &value) {
    CheckNotEmitted();
    // The table's own spelling is stored: a font added as "Serif" and asked for as "SERIF" is kept
    // as "Serif". A name not in the table raises here, before the value or its bit changes; an
    // empty name skips the lookup.
    mValues.FontName = value.empty() ? std::string() : Doc().FontTable().Find(value).Name();
    mGiven |= fpFontName;
}

void FontFormat::Subscript(bool value) {
    CheckNotEmitted();
    mValues.Subscript = value;
    mGiven |= fpSubscript;
    if (value) {
        mValues.Superscript = false;
        mGiven |= fpSuperscript;
    }
}

void FontFormat::CopyGiven(const OutputKelo::FontFormat *source, std::uint32_t mask) {
    CopyThroughSetters(source,
                       [mask](OutputKelo::FontFormat &to, const OutputKelo::FontFormat &from) {
                           // Always in this order, so that the pairs that exclude each other end
                           // as in the source.
                           if (mask & fpBold)
                               to.Bold(from.Bold());
                           if (mask & fpAllCaps)
                               to.AllCaps(from.AllCaps());
                           if (mask & fpSubscript)
                               to.Subscript(from.Subscript());
                           if (mask & fpSuperscript)
                               to.Superscript(from.Superscript());
                           if (mask & fpSubscriptPosition)
                               to.SubscriptPosition(from.SubscriptPosition());
                           if (mask & fpSuperscriptPosition)
                               to.SuperscriptPosition(from.SuperscriptPosition());
                           if (mask & fpSize)
                               to.Size(from.Size());
                           if (mask & fpFontName)
                               to.FontName(from.FontName());
                           if (mask & fpItalic)
                               to.Italic(from.Italic());
                           if (mask & fpOutline)
                               to.Outline(from.Outline());
                           if (mask & fpSmallCaps)
                               to.SmallCaps(from.SmallCaps());
                           if (mask & fpShadow)
                               to.Shadow(from.Shadow());
                           if (mask & fpStrikethrough)
                               to.Strikethrough(from.Strikethrough());
                           if (mask & fpUnderline)
                               to.Underline(from.Underline());
                           if (mask & fpHidden)
                               to.Hidden(from.Hidden());
                           if (mask & fpColor)
                               to.Color(from.Color());
                           if (mask & fpAnimation)
                               to.Animation(from.Animation());
                           // With Emboss true and Engrave false in the source, the first call
                           // clears Engrave and the second changes nothing more; with the two
                           // reversed, the second call clears Emboss.
                           if (mask & fpEmboss)
                               to.Emboss(from.Emboss());
                           if (mask & fpEngrave)
                               to.Engrave(from.Engrave());
                           if (mask & fpStrikethroughDouble)
                               to.StrikethroughDouble(from.StrikethroughDouble());
                       });
}

void FontFormat::CopyFrom(const OutputKelo::FontFormat *source) {
    // Every source is a format of this document, holding only values its
    // setters took: they are taken as they are, at once. A run with a format
    // of its own copies its paragraph's so.
    if (!source)
        return;
    // The cast is unchecked: source must be this library's own implementation class.
    const auto &from = static_cast<const FontFormat &>(*source);
    mValues = from.mValues;
    mGiven = from.mGiven;
}

// Only given properties pass: with just bold and size given, the mask is 1 + 64 = 65 and two
// setters run. A bold given as false still overrides true.
void FontFormat::Overlay(const FontFormat &source) { CopyGiven(&source, source.mGiven); }

} // namespace Impl
} // namespace OutputKelo
