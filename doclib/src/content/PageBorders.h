/*
 * Keeps a section's four page borders together with the two settings they share, where the borders
 * apply and whether spacing counts from the text. Attach has to run before Items or Side, because
 * it fills the slots both read from.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "OutputKelo/PageBorders.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class PageBorder;

// A section's four page borders, created with the set.
class PageBorders final : public Content<OutputKelo::PageBorders> {
public:
    ObjectKind Kind() const override { return ObjectKind::PageBorders; }

    void Attach();

    std::int32_t Count() const override { return 4; }
    void FromText(bool value) override { Set(mFromText, value); }
    bool FromText() const override { return mFromText; }
    std::shared_ptr<OutputKelo::PageBorder> Items(okPageBorder index) const override;
    void Location(okPageBorderLocation value) override {
        SetEnum(mLocation, value, okPBLAllButFirst, "PageBorders.Loation");
    }
    okPageBorderLocation Location() const override { return mLocation; }

    // For internal callers: gives the concrete border by reference, without the check Items makes.
    Impl::PageBorder &Side(okPageBorder side) const;

private:
    // Guards only the set's own settings; each border has its own guard.
    void CheckNotEmitted() const override { CheckOwnerNotEmitted(); }

    std::array<std::shared_ptr<Impl::PageBorder>, 4> mBorders;
    bool mFromText = true;
    okPageBorderLocation mLocation = okPBLSection;
};

} // namespace OutputKelo::Impl
