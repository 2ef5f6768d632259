#include "content/Background.h"

#include "LibraryRoutines.h"

namespace OutputKelo {

Background::~Background() = default;

namespace Impl {

void Background::Attach(const std::shared_ptr<Impl::Document> &document,
                        const std::shared_ptr<ContentObject> &owner) {
    BindLinks(document, owner);
}

void Background::CheckNotEmitted() const {
    if (mCopying)
        return;
    CheckFormatOwner(
        {ObjectKind::Cell, ObjectKind::Paragraph, ObjectKind::TextItem, ObjectKind::Field});
}

void Background::BackColor(OleColor value) {
    CheckNotEmitted();
    mBackColor = value;
}

void Background::Color(OleColor value) {
    CheckNotEmitted();
    mColor = value;
}

void Background::Shading(double value) {
    CheckNotEmitted();
    mShading = RoundToInteger(value);
}

void Background::Texture(okTexture value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okTextureShaded, "Background.Texture");
    mTexture = value;
}

void Background::CopyFrom(const OutputKelo::Background *source) {
    FlagScope copying(mCopying);
    if (source) {
        BackColor(source->BackColor());
        Color(source->Color());
        Shading(source->Shading());
        Texture(source->Texture());
    }
}

} // namespace Impl
} // namespace OutputKelo
