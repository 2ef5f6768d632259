#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "LibraryErrors.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The border lines of a row or a cell: one slot per side, each filled on its
// first request with a border that belongs to the set's own owner. The set
// has nothing to set, so its guard is its owner's.
template <class Public, class PublicBorder, class Border, class Side, std::size_t Sides>
class BorderSet : public Content<Public> {
public:
    std::int32_t Count() const override { return static_cast<std::int32_t>(Sides); }

    std::shared_ptr<PublicBorder> Items(Side index) override {
        std::shared_ptr<Border> &slot = Slot(index);
        if (!slot)
            slot = CreateBound<Border>(this->mDocument.Required(), this->mParent.Required(), index);
        return slot;
    }

    // Whether the side was ever requested; the writers leave out the others.
    bool HasBorder(Side index) const { return Slot(index) != nullptr; }
    const Border &BorderOf(Side index) const { return *Slot(index); }

private:
    void CheckNotEmitted() const override { this->CheckOwnerNotEmitted(); }

    std::shared_ptr<Border> &Slot(Side index) const {
        if (index < 1 || static_cast<std::size_t>(index) > Sides)
            RaiseLibraryRuntimeError(Kelo::errSubscript);
        return mBorders[static_cast<std::size_t>(index - 1)];
    }

    mutable std::array<std::shared_ptr<Border>, Sides> mBorders;
};

} // namespace OutputKelo::Impl
