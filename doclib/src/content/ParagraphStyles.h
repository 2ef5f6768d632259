#pragma once

#include "OutputKelo/ParagraphStyles.h"
#include "content/KeyedItems.h"
#include "content/ParagraphStyle.h"

namespace OutputKelo::Impl {

// The document's paragraph styles; a style's number is its position from 0.
class ParagraphStyles final : public NamedTable<OutputKelo::ParagraphStyles,
                                                OutputKelo::ParagraphStyle, Impl::ParagraphStyle> {
public:
    // The name of the style the file numbers 0.
    static constexpr const char *NormalName = "Normal";

    ObjectKind Kind() const override { return ObjectKind::ParagraphStyles; }

    // The number a style goes by in the file. Readers give number 0 to every
    // paragraph that names no style, so it is kept for "Normal", whether the
    // client added one or not, and the other styles count on from 1 in the
    // order they were added.
    std::int32_t FileNumber(const Impl::ParagraphStyle &style) const;
    // How many numbers the paragraph styles take in the file, "Normal"
    // included; the text styles are numbered after them.
    std::int32_t FileNumberCount() const;
    // Whether the client added a style named "Normal" (any letter case).
    bool HasNormal() const { return Normal() != nullptr; }
    // That style, or nullptr. Asked for every paragraph: the answer is kept
    // until a style is added (none is ever removed).
    const Impl::ParagraphStyle *Normal() const;

private:
    const char *TableName() const override { return "Paragraph Styles"; }

    mutable const Impl::ParagraphStyle *mNormal = nullptr;
    // The number of styles when mNormal was looked for; -1 before.
    mutable std::int32_t mNormalSoughtAt = -1;
};

} // namespace OutputKelo::Impl
