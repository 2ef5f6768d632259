#include "content/Column.h"

#include "Document.h"

namespace OutputKelo {

Column::~Column() = default;

namespace Impl {

void Column::Attach(const std::shared_ptr<Impl::Document> &document,
                    const std::shared_ptr<ContentObject> &section, std::int16_t width,
                    std::int16_t spacing, std::int32_t number) {
    BindLinks(document, section);
    mWidth = width;
    mSpacing = spacing;
    mNumber = number;
}

void Column::CheckNotEmitted() const {
    if (mParent.Required()->IsEmitted())
        RaiseTargetEmitted("Section");
}

void Column::Spacing(double value) {
    CheckNotEmitted();
    mSpacing = Doc().ToTwips16(value);
}

double Column::Spacing() const { return Doc().FromTwips(mSpacing); }

void Column::Width(double value) {
    CheckNotEmitted();
    mWidth = Doc().ToTwips16(value);
}

double Column::Width() const { return Doc().FromTwips(mWidth); }

} // namespace Impl
} // namespace OutputKelo
