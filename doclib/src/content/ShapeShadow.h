/*
 * Stores the shadow settings of a shape for its writer: a style, two colours, an opacity and two
 * pairs of offsets. The offsets are kept in twips and converted from and to the document's unit on
 * each call, while the opacity is kept as given.
 */
#pragma once

#include <cstdint>

#include "OutputKelo/ShapeShadow.h"
#include "content/ShapePart.h"

namespace OutputKelo::Impl {

class ShapeShadow final : public ShapePart<OutputKelo::ShapeShadow> {
public:
    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Color2(OleColor value) override { Set(mColor2, value); }
    OleColor Color2() const override { return mColor2; }
    // No size rule is passed for the offsets, since a negative one is meaningful: it puts the
    // shadow on the opposite side.
    void OffsetX(double value) override { SetLength(mOffsetX, value); }
    double OffsetX() const override { return GetLength(mOffsetX); }
    void OffsetX2(double value) override { SetLength(mOffsetX2, value); }
    double OffsetX2() const override { return GetLength(mOffsetX2); }
    void OffsetY(double value) override { SetLength(mOffsetY, value); }
    double OffsetY() const override { return GetLength(mOffsetY); }
    void OffsetY2(double value) override { SetLength(mOffsetY2, value); }
    double OffsetY2() const override { return GetLength(mOffsetY2); }
    void Opacity(double value) override { SetWritten(mOpacity, value, ShapeFraction); }
    double Opacity() const override { return mOpacity; }
    void Style(okShapeShadowStyle value) override {
        SetEnum(mStyle, value, okSSSDouble, "ShapeShadow.Style");
    }
    okShapeShadowStyle Style() const override { return mStyle; }

private:
    okShapeShadowStyle mStyle = okSSSNone;
    OleColor mColor = 0;
    OleColor mColor2 = 0;
    double mOpacity = 100.0;
    // 45 twips are 2.25 points (45 / 20). The second pair starts as the mirror image of the first.
    std::int16_t mOffsetX = 45;
    std::int16_t mOffsetY = 45;
    std::int16_t mOffsetX2 = -45;
    std::int16_t mOffsetY2 = -45;
};

} // namespace OutputKelo::Impl
