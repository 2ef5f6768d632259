/*
 * Keeps one cell border's style, whole-number width, colour and side. Its setters go through the
 * shared ones of ContentObject, which ask the guard first, so changes are refused once the owning
 * cell is emitted or gone.
 */
#pragma once

#include <cstdint>

#include "OutputKelo/CellBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One border line of a cell; its owner is the cell, whose emission freezes
// it.
class CellBorder final : public Content<OutputKelo::CellBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::CellBorder; }

    void Attach(okCellBorder side) { mSide = side; }

    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Style(okBorderStyle value) override {
        SetEnum(mStyle, value, okBSEngrave, "Border.Style");
    }
    okBorderStyle Style() const override { return mStyle; }
    // The value is rounded before the floor is tested, so -0.4 becomes 0 and passes.
    void Width(double value) override { SetWhole(mWidth, value, {SizeRule::Zero, "Border.Width"}); }
    double Width() const override { return mWidth; }

    okCellBorder Side() const { return mSide; }

private:
    void CheckNotEmitted() const override { CheckOwnerNotEmitted(); }

    okCellBorder mSide = okCBorderTop;
    okBorderStyle mStyle = okBSNone;
    std::int16_t mWidth = 1;
    OleColor mColor = 0;
};

} // namespace OutputKelo::Impl
