/*
 * Keeps the outline settings of a shape: colours, stroke and the heads at both ends, each head
 * with its own kind, length and width. A setter checks its value at once, and the shape's writer
 * picks it up later, so a bad value fails at the assignment and not while the document is being
 * finished. Once the shape is written, its line can no longer be changed.
 */
#pragma once

#include <string>

#include "OutputKelo/ShapeLine.h"
#include "content/ShapePart.h"

namespace OutputKelo::Impl {

class ShapeLine final : public ShapePart<OutputKelo::ShapeLine> {
public:
    void BackColor(OleColor value) override { Set(mBackColor, value); }
    OleColor BackColor() const override { return mBackColor; }
    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    // The third argument is the highest value taken, so an enumerator added after it stays refused
    // until this bound is moved.
    void Dash(okShapeLineDash value) override {
        SetEnum(mDash, value, okSLDLongDashDotDot, "ShapeLine.Dash");
    }
    okShapeLineDash Dash() const override { return mDash; }
    // Two heads beyond the named ones are the reader's own.
    void EndArrow(okShapeLineArrow value) override {
        SetEnum(mEndArrow, value, LastArrow, "ShapeLine.EndArrow");
    }
    okShapeLineArrow EndArrow() const override { return mEndArrow; }
    void EndArrowLength(okShapeLineArrowLength value) override {
        SetEnum(mEndArrowLength, value, okSLALLong, "ShapeLine.EndArrowLength");
    }
    okShapeLineArrowLength EndArrowLength() const override { return mEndArrowLength; }
    void EndArrowWidth(okShapeLineArrowWidth value) override {
        SetEnum(mEndArrowWidth, value, okSLAWWide, "ShapeLine.EndArrowWidth");
    }
    okShapeLineArrowWidth EndArrowWidth() const override { return mEndArrowWidth; }
    // Stores the name alone: mTexture stays as it was, so naming a picture does not select
    // okSLTPicture.
    void Picture(const std::string &value) override { SetPicture(mPicture, value); }
    std::string Picture() const override { return mPicture; }
    void StartArrow(okShapeLineArrow value) override {
        SetEnum(mStartArrow, value, LastArrow, "ShapeLine.StartArrow");
    }
    okShapeLineArrow StartArrow() const override { return mStartArrow; }
    void StartArrowLength(okShapeLineArrowLength value) override {
        SetEnum(mStartArrowLength, value, okSLALLong, "ShapeLine.StartArrowLength");
    }
    okShapeLineArrowLength StartArrowLength() const override { return mStartArrowLength; }
    void StartArrowWidth(okShapeLineArrowWidth value) override {
        SetEnum(mStartArrowWidth, value, okSLAWWide, "ShapeLine.StartArrowWidth");
    }
    okShapeLineArrowWidth StartArrowWidth() const override { return mStartArrowWidth; }
    void Style(okShapeLineStyle value) override {
        SetEnum(mStyle, value, okSLSThinThickThin, "ShapeLine.Style");
    }
    okShapeLineStyle Style() const override { return mStyle; }
    void Texture(okShapeLineTexture value) override {
        SetEnum(mTexture, value, okSLTPicture, "ShapeLine.Texture");
    }
    okShapeLineTexture Texture() const override { return mTexture; }
    // Zero is accepted, and a width that comes out negative is refused. The floor is tested on the
    // result of LineWidthEmu, not on the value passed in, and a value that cannot be converted
    // fails first with the conversion's own error. The field changes only after both checks.
    void Width(double value) override {
        SetWritten(mWidth, value, LineWidthEmu, {SizeRule::Zero, "ShapeLine.Width"});
    }
    double Width() const override { return mWidth; }

private:
    // The bound lies two past the last named head, so 7 and 8 are taken without having an
    // enumerator, and 9 is refused. Both ends share it and must go on accepting the same heads.
    static constexpr okShapeLineArrow LastArrow = static_cast<okShapeLineArrow>(8);

    OleColor mColor = 0;
    OleColor mBackColor = 0;
    okShapeLineTexture mTexture = okSLTNone;
    okShapeLineStyle mStyle = okSLSSingle;
    okShapeLineDash mDash = okSLDSolid;
    okShapeLineArrow mStartArrow = okSLANone;
    okShapeLineArrow mEndArrow = okSLANone;
    okShapeLineArrowWidth mStartArrowWidth = okSLAWMedium;
    okShapeLineArrowLength mStartArrowLength = okSLALMedium;
    okShapeLineArrowWidth mEndArrowWidth = okSLAWMedium;
    okShapeLineArrowLength mEndArrowLength = okSLALMedium;
    double mWidth = 1.0;
    std::string mPicture;
};

} // namespace OutputKelo::Impl
