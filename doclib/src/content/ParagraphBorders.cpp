/*
 * Creates paragraph borders one side at a time, when a side is first asked for, so an empty slot
 * means the side was never touched. HasBorder reports this without creating anything, and CopyFrom
 * uses it to carry over only the sides the source has.
 */
#include "content/ParagraphBorders.h"

#include "LibraryErrors.h"
#include "content/ParagraphBorder.h"

namespace OutputKelo {

ParagraphBorders::~ParagraphBorders() = default;

namespace Impl {

namespace {

// Turns a side into its array index, value less one, and raises the subscript error for any other
// value.
std::size_t SlotOf(okParagraphBorder side) {
    if (side < okPBorderTop || side > okPBorderOutside)
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return static_cast<std::size_t>(side - 1);
}

} // namespace

std::shared_ptr<OutputKelo::ParagraphBorder> ParagraphBorders::Items(okParagraphBorder index) {
    auto &slot = mBorders[SlotOf(index)];
    if (!slot)
        slot = CreateBound<Impl::ParagraphBorder>(mDocument.Required(), mParent.Required(), index);
    return slot;
}

bool ParagraphBorders::HasBorder(okParagraphBorder side) const {
    return mBorders[SlotOf(side)] != nullptr;
}

// The side must exist already: check HasBorder first, as an empty slot would be dereferenced.
Impl::ParagraphBorder &ParagraphBorders::Side(okParagraphBorder side) const {
    return *mBorders[SlotOf(side)];
}

void ParagraphBorders::CopyFrom(const ParagraphBorders *source) {
    if (!source)
        return;
    // If the source has only side 2, only slot 1 is created or overwritten here.
    for (std::int32_t side = okPBorderTop; side <= Sides; ++side) {
        auto index = static_cast<okParagraphBorder>(side);
        if (source->HasBorder(index))
            static_cast<Impl::ParagraphBorder &>(*Items(index)).CopyFrom(&source->Side(index));
    }
}

} // namespace Impl
} // namespace OutputKelo
