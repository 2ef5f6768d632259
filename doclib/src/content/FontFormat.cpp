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
    if (value)
        mEngrave = false;
}

void FontFormat::Engrave(bool value) {
    CheckNotEmitted();
    mEngrave = value;
    if (value)
        mEmboss = false;
}

void FontFormat::FontName(const std::string &value) {
    CheckNotEmitted();
    mFontName = value.empty() ? std::string() : Doc().FontTable().Find(value).Name();
}

void FontFormat::Subscript(bool value) {
    CheckNotEmitted();
    mSubscript = value;
    if (value)
        mSuperscript = false;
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
}

} // namespace Impl
} // namespace OutputKelo
