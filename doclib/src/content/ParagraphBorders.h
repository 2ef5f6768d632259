#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "OutputKelo/ParagraphBorders.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class ParagraphBorder;

// The six borders of a paragraph; each side is created on its first read and
// belongs to the paragraph, as the set does.
class ParagraphBorders final : public Content<OutputKelo::ParagraphBorders> {
public:
    ObjectKind Kind() const override { return ObjectKind::ParagraphBorders; }

    std::int32_t Count() const override { return Sides; }
    std::shared_ptr<OutputKelo::ParagraphBorder> Items(okParagraphBorder index) override;

    // Whether a side has been read; another side raises the run-time error 9.
    bool HasBorder(okParagraphBorder side) const;
    Impl::ParagraphBorder &Side(okParagraphBorder side) const;
    // Takes every side that source has, leaving the other sides as they are.
    void CopyFrom(const ParagraphBorders *source);

    static constexpr std::int32_t Sides = 6;

private:
    // The set has nothing to change; its sides guard themselves.
    void CheckNotEmitted() const override {}

    std::array<std::shared_ptr<Impl::ParagraphBorder>, Sides> mBorders;
};

} // namespace OutputKelo::Impl
