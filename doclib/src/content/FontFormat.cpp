#include "content/FontFormat.h"

#include "Document.h"
#include "content/Font.h"
#include "content/Fonts.h"

namespace OutputKelo {

FontFormat::~FontFormat() = default;

namespace Impl {

void FontFormat::Attach() { mFontName = Doc().DefaultFontName(); }

void FontFormat::CheckNotEmitted() const {
    if (!Copying())
        CheckFormatOwner({ObjectKind::Paragraph, ObjectKind::TextItem, ObjectKind::Field});
}

void FontFormat::Emboss(bool value) {
    CheckNotEmitted();
    mEmboss = value;
    mGiven |= fpEmboss;
    if (value) {
        mEngrave = false;
        mGiven |= fpEngrave;
    }
}

void FontFormat::Engrave(bool value) {
    CheckNotEmitted();
    mEngrave = value;
    mGiven |= fpEngrave;
    if (value) {
        mEmboss = false;
        mGiven |= fpEmboss;
    }
}

void FontFormat::FontName(const std::string &value) {
    CheckNotEmitted();
    mFontName = value.empty() ? std::string() : Doc().FontTable().Find(value).Name();
    mGiven |= fpFontName;
}

void FontFormat::Subscript(bool value) {
    CheckNotEmitted();
    mSubscript = value;
    mGiven |= fpSubscript;
    if (value) {
        mSuperscript = false;
        mGiven |= fpSuperscript;
    }
}

void FontFormat::CopyFrom(const OutputKelo::FontFormat *source) {
    CopyThroughSetters(source, [](OutputKelo::FontFormat &to, const OutputKelo::FontFormat &from) {
        to.Bold(from.Bold());
        to.AllCaps(from.AllCaps());
        to.Subscript(from.Subscript());
        to.Superscript(from.Superscript());
        to.SubscriptPosition(from.SubscriptPosition());
        to.SuperscriptPosition(from.SuperscriptPosition());
        to.Size(from.Size());
        to.FontName(from.FontName());
        to.Italic(from.Italic());
        to.Outline(from.Outline());
        to.SmallCaps(from.SmallCaps());
        to.Shadow(from.Shadow());
        to.Strikethrough(from.Strikethrough());
        to.Underline(from.Underline());
        to.Hidden(from.Hidden());
        to.Color(from.Color());
        to.Animation(from.Animation());
        to.Emboss(from.Emboss());
        to.Engrave(from.Engrave());
        to.StrikethroughDouble(from.StrikethroughDouble());
    });
    if (source)
        mGiven = static_cast<const FontFormat *>(source)->mGiven;
}

void FontFormat::Overlay(const FontFormat &source) {
    std::uint32_t given = source.mGiven;
    CopyThroughSetters(&source,
                       [given](OutputKelo::FontFormat &to, const OutputKelo::FontFormat &from) {
                           // In the order CopyFrom takes them, so that the pairs that exclude
                           // each other end as in the source.
                           if (given & fpBold)
                               to.Bold(from.Bold());
                           if (given & fpAllCaps)
                               to.AllCaps(from.AllCaps());
                           if (given & fpSubscript)
                               to.Subscript(from.Subscript());
                           if (given & fpSuperscript)
                               to.Superscript(from.Superscript());
                           if (given & fpSubscriptPosition)
                               to.SubscriptPosition(from.SubscriptPosition());
                           if (given & fpSuperscriptPosition)
                               to.SuperscriptPosition(from.SuperscriptPosition());
                           if (given & fpSize)
                               to.Size(from.Size());
                           if (given & fpFontName)
                               to.FontName(from.FontName());
                           if (given & fpItalic)
                               to.Italic(from.Italic());
                           if (given & fpOutline)
                               to.Outline(from.Outline());
                           if (given & fpSmallCaps)
                               to.SmallCaps(from.SmallCaps());
                           if (given & fpShadow)
                               to.Shadow(from.Shadow());
                           if (given & fpStrikethrough)
                               to.Strikethrough(from.Strikethrough());
                           if (given & fpUnderline)
                               to.Underline(from.Underline());
                           if (given & fpHidden)
                               to.Hidden(from.Hidden());
                           if (given & fpColor)
                               to.Color(from.Color());
                           if (given & fpAnimation)
                               to.Animation(from.Animation());
                           if (given & fpEmboss)
                               to.Emboss(from.Emboss());
                           if (given & fpEngrave)
                               to.Engrave(from.Engrave());
                           if (given & fpStrikethroughDouble)
                               to.StrikethroughDouble(from.StrikethroughDouble());
                       });
}

} // namespace Impl
} // namespace OutputKelo
