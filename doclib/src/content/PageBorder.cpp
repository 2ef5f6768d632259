#include "content/PageBorder.h"

#include "Document.h"
#include "LibraryRoutines.h"

namespace OutputKelo {

PageBorder::~PageBorder() = default;

namespace Impl {

void PageBorder::Attach(const std::shared_ptr<Impl::Document> &document,
                        const std::shared_ptr<ContentObject> &section, okPageBorder side) {
    BindLinks(document, section);
    mSide = side;
}

void PageBorder::CheckNotEmitted() const {
    if (mParent.Required()->IsEmitted())
        RaiseTargetEmitted("Section");
}

void PageBorder::Color(OleColor value) {
    CheckNotEmitted();
    mColor = value;
}

void PageBorder::Spacing(double value) {
    CheckNotEmitted();
    mSpacing = Doc().ToTwips16(value);
}

double PageBorder::Spacing() const { return Doc().FromTwips(mSpacing); }

void PageBorder::Style(okBorderStyle value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okBSEngrave, "Border.Style");
    mStyle = value;
}

void PageBorder::Width(double value) {
    CheckNotEmitted();
    mWidth = RoundToInteger(value);
}

} // namespace Impl
} // namespace OutputKelo
