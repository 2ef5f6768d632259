#include "content/ParagraphStyles.h"

#include "Text.h"

namespace OutputKelo {

ParagraphStyles::~ParagraphStyles() = default;

namespace Impl {

std::int32_t ParagraphStyles::FileNumber(const Impl::ParagraphStyle &style) const {
    if (Kelo::EqualsNoCase(style.Name(), NormalName))
        return 0;
    // The style's position counts from 1; a "Normal" added before it gave
    // up its place to number 0.
    std::int32_t number = style.StyleNumber() + 1;
    if (const Impl::ParagraphStyle *normal = Normal();
        normal && normal->StyleNumber() < style.StyleNumber())
        --number;
    return number;
}

const Impl::ParagraphStyle *ParagraphStyles::Normal() const {
    if (mNormalSoughtAt != Count()) {
        mNormal = Contains(NormalName) ? &Find(NormalName) : nullptr;
        mNormalSoughtAt = Count();
    }
    return mNormal;
}

std::int32_t ParagraphStyles::FileNumberCount() const { return Count() + (HasNormal() ? 0 : 1); }

} // namespace Impl
} // namespace OutputKelo
