/*
 * Holds the style, width, colour and spacing of the line along one side of a section's pages.
 * Changes go through the base's checked setters, which rely on the CheckNotEmitted given here, so
 * the section that owns the border decides whether a change is still accepted.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/PageBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The line along one side of a section's pages; its owner is the section.
class PageBorder final : public Content<OutputKelo::PageBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::PageBorder; }

    // Fixes the side for good; no other member changes it.
    void Attach(okPageBorder side) { mSide = side; }

    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Spacing(double value) override { SetLength(mSpacing, value); }
    double Spacing() const override { return GetLength(mSpacing); }
    void Style(okBorderStyle value) override {
        SetEnum(mStyle, value, okBSEngrave, "Border.Style");
    }
    okBorderStyle Style() const override { return mStyle; }
    void Width(double value) override { SetWhole(mWidth, value, {SizeRule::Zero, "Border.Width"}); }
    double Width() const override { return mWidth; }

    okPageBorder Side() const { return mSide; }

private:
    void CheckNotEmitted() const override { CheckOwnerNotEmitted(); }

    okPageBorder mSide = okPgBorderTop;
    okBorderStyle mStyle = okBSNone;
    std::int16_t mWidth = 1;
    OleColor mColor = 0;
    // Goes through SetLength and GetLength both ways, whereas mWidth is returned as it stands.
    std::int16_t mSpacing = 360;
};

} // namespace OutputKelo::Impl
