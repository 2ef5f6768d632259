#include "content/FontFormat.h"

#include "Document.h"
#include "LibraryRoutines.h"
#include "content/Font.h"
#include "content/Fonts.h"

namespace OutputKelo {

FontFormat::~FontFormat() = default;

namespace Impl {

void FontFormat::Attach(const std::shared_ptr<Impl::Document> &document,
                        const std::shared_ptr<ContentObject> &owner) {
    BindLinks(document, owner);
    mFontName = document->DefaultFontName();
}

void FontFormat::CheckNotEmitted() const {
    if (mCopying)
        return;
    CheckFormatOwner({ObjectKind::Paragraph, ObjectKind::TextItem, ObjectKind::Field});
}

void FontFormat::SetFlag(bool &field, bool value) {
    CheckNotEmitted();
    field = value;
}

void FontFormat::Animation(okTextAnimation value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okTxAnimSparkle, "FontFormat.Animation");
    mAnimation = value;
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

void FontFormat::Color(OleColor value) {
    CheckNotEmitted();
    mColor = value;
}

void FontFormat::Size(double value) {
    CheckNotEmitted();
    mSize = value;
}

void FontFormat::Subscript(bool value) {
    CheckNotEmitted();
    mSubscript = value;
    if (value)
        mSuperscript = false;
}

void FontFormat::SubscriptPosition(double value) {
    CheckNotEmitted();
    mSubscriptPosition = RoundToInteger(value);
}

void FontFormat::SuperscriptPosition(double value) {
    CheckNotEmitted();
    mSuperscriptPosition = RoundToInteger(value);
}

void FontFormat::Underline(okUnderlineStyle value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okUnderlineWave, "FontFormat.Underline");
    mUnderline = value;
}

void FontFormat::CopyFrom(const OutputKelo::FontFormat *source) {
    FlagScope copying(mCopying);
    if (source) {
        Bold(source->Bold());
        AllCaps(source->AllCaps());
        Subscript(source->Subscript());
        Superscript(source->Superscript());
        SubscriptPosition(source->SubscriptPosition());
        SuperscriptPosition(source->SuperscriptPosition());
        Size(source->Size());
        FontName(source->FontName());
        Italic(source->Italic());
        Outline(source->Outline());
        SmallCaps(source->SmallCaps());
        Shadow(source->Shadow());
        Strikethrough(source->Strikethrough());
        Underline(source->Underline());
        Hidden(source->Hidden());
        Color(source->Color());
        Animation(source->Animation());
        Emboss(source->Emboss());
        Engrave(source->Engrave());
        StrikethroughDouble(source->StrikethroughDouble());
    }
}

} // namespace Impl
} // namespace OutputKelo
