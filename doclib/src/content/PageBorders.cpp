#include "content/PageBorders.h"

#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "content/PageBorder.h"

namespace OutputKelo {

PageBorders::~PageBorders() = default;

namespace Impl {

void PageBorders::Attach(const std::shared_ptr<Impl::Document> &document,
                         const std::shared_ptr<ContentObject> &section) {
    BindLinks(document, section);
    for (int side = okPgBorderTop; side <= okPgBorderBottom; ++side) {
        auto border = std::make_shared<Impl::PageBorder>();
        border->Attach(document, section, static_cast<okPageBorder>(side));
        mBorders[static_cast<std::size_t>(side - 1)] = border;
    }
    mLocation = okPBLSection;
    mFromText = true;
}

void PageBorders::CheckNotEmitted() const {
    if (mParent.Required()->IsEmitted())
        RaiseTargetEmitted("Section");
}

void PageBorders::FromText(bool value) {
    CheckNotEmitted();
    mFromText = value;
}

OutputKelo::PageBorder *PageBorders::Items(okPageBorder index) const {
    if (index < okPgBorderTop || index > okPgBorderBottom)
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return &Side(index);
}

void PageBorders::Location(okPageBorderLocation value) {
    CheckNotEmitted();
    ValidateRange(value, 1, okPBLAllButFirst, "PageBorders.Loation");
    mLocation = value;
}

Impl::PageBorder &PageBorders::Side(okPageBorder side) const {
    return *mBorders[static_cast<std::size_t>(side - 1)];
}

} // namespace Impl
} // namespace OutputKelo
