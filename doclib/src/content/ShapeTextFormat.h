/*
 * Stores the inner margins and the text direction of a shape's text box; they must be set before
 * the box gets its first paragraph, which writes the shape and freezes them.
 */
#pragma once

#include <cstdint>

#include "OutputKelo/ShapeTextFormat.h"
#include "content/ShapePart.h"

namespace OutputKelo::Impl {

class ShapeTextFormat final : public ShapePart<OutputKelo::ShapeTextFormat> {
public:
    double SpacingTop() const override { return GetLength(mSpacingTop); }
    void SpacingTop(double value) override { SetLength(mSpacingTop, value); }
    double SpacingLeft() const override { return GetLength(mSpacingLeft); }
    void SpacingLeft(double value) override { SetLength(mSpacingLeft, value); }
    double SpacingRight() const override { return GetLength(mSpacingRight); }
    void SpacingRight(double value) override { SetLength(mSpacingRight, value); }
    double SpacingBottom() const override { return GetLength(mSpacingBottom); }
    void SpacingBottom(double value) override { SetLength(mSpacingBottom, value); }
    void Flow(okShapeTextFlow value) override {
        SetEnum(mFlow, value, okSTFBottomToTop, "ShapeTextFormat.Flow");
    }
    okShapeTextFlow Flow() const override { return mFlow; }

private:
    okShapeTextFlow mFlow = okSTFHorizontal;
    // In twips, 1440 to the inch: 72 is 0.05 inch above and below the text, 144 is 0.1 inch at its
    // left and right.
    std::int16_t mSpacingTop = 72;
    std::int16_t mSpacingLeft = 144;
    std::int16_t mSpacingRight = 144;
    std::int16_t mSpacingBottom = 72;
};

} // namespace OutputKelo::Impl
