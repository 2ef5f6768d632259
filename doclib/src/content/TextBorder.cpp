#include "content/TextBorder.h"

#include "LibraryRoutines.h"

namespace OutputKelo {

TextBorder::~TextBorder() = default;

namespace Impl {

void TextBorder::Attach(const std::shared_ptr<Impl::Document> &document,
                        const std::shared_ptr<ContentObject> &owner) {
    BindLinks(document, owner);
}

void TextBorder::CheckNotEmitted() const {
    if (mCopying)
        return;
    CheckFormatOwner({ObjectKind::TextItem, ObjectKind::Field});
}

void TextBorder::Color(OleColor value) {
    CheckNotEmitted();
    mColor = value;
}

void TextBorder::Style(okBorderStyle value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okBSEngrave, "Border.Style");
    mStyle = value;
}

void TextBorder::Width(double value) {
    CheckNotEmitted();
    mWidth = value;
}

void TextBorder::CopyFrom(const OutputKelo::TextBorder *source) {
    FlagScope copying(mCopying);
    if (source) {
        Style(source->Style());
        Width(source->Width());
        Color(source->Color());
    }
}

} // namespace Impl
} // namespace OutputKelo
