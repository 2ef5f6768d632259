/*
 * Creates the four page borders of a section up front and hands them out by side. A side is stored
 * at its value less one, so side 4 lies in slot 3.
 */
#include "content/PageBorders.h"

#include "LibraryErrors.h"
#include "content/PageBorder.h"

namespace OutputKelo {

PageBorders::~PageBorders() = default;

namespace Impl {

void PageBorders::Attach() {
    // The borders belong to the section, as the set itself does.
    for (int side = okPgBorderTop; side <= okPgBorderBottom; ++side)
        mBorders[static_cast<std::size_t>(side - 1)] = CreateBound<Impl::PageBorder>(
            mDocument.Required(), mParent.Required(), static_cast<okPageBorder>(side));
    mLocation = okPBLSection;
    mFromText = true;
}

// An index outside the four sides raises the subscript error before the array is touched.
std::shared_ptr<OutputKelo::PageBorder> PageBorders::Items(okPageBorder index) const {
    if (index < okPgBorderTop || index > okPgBorderBottom)
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return mBorders[static_cast<std::size_t>(index - 1)];
}

// Does no range check, unlike Items: pass only a valid side.
Impl::PageBorder &PageBorders::Side(okPageBorder side) const {
    return *mBorders[static_cast<std::size_t>(side - 1)];
}

} // namespace Impl
} // namespace OutputKelo
