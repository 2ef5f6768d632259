/*
 * Keeps the position, size and text wrapping of a frame as plain values for its owner. Lengths
 * come in and go out as double but are held as 16-bit integers, with SetLength and GetLength
 * converting between the two; enumerated values go through SetEnum with a limit. The setters do
 * not affect one another.
 */
#pragma once

#include <cstdint>

#include "OutputKelo/Frame.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The position of a paragraph, of a table row, or the document's invisible
// default that stands in for an element without a frame.
class Frame final : public Content<OutputKelo::Frame> {
public:
    ObjectKind Kind() const override { return ObjectKind::Frame; }

    // Height and Width pass a size rule and their name along; the offsets and wrap distances pass
    // only the value.
    void Height(double value) override {
        SetLength(mHeight, value, {SizeRule::Zero, "Frame.Height"});
    }
    // Computed from the stored integer, so a fraction too fine for it does not come back.
    double Height() const override { return GetLength(mHeight); }
    void HeightExact(bool value) override { Set(mHeightExact, value); }
    bool HeightExact() const override { return mHeightExact; }
    void Visible(bool value) override { Set(mVisible, value); }
    bool Visible() const override { return mVisible; }
    void Left(double value) override { SetLength(mLeft, value); }
    double Left() const override { return GetLength(mLeft); }
    void LockAnchor(bool value) override { Set(mLockAnchor, value); }
    bool LockAnchor() const override { return mLockAnchor; }
    // okFOVOutside is the limit handed to SetEnum; if the enumeration gains later values, the
    // limit must move with it.
    void OrientationY(okFrameOrientationY value) override {
        SetEnum(mOrientationY, value, okFOVOutside, "Frame.OrientationY");
    }
    okFrameOrientationY OrientationY() const override { return mOrientationY; }
    void OrientationX(okFrameOrientationX value) override {
        SetEnum(mOrientationX, value, okFOHOutside, "Frame.OrientationX");
    }
    okFrameOrientationX OrientationX() const override { return mOrientationX; }
    void ReferenceX(okFrameReferenceX value) override {
        SetEnum(mReferenceX, value, okFRHColumn, "Frame.ReferenceX");
    }
    okFrameReferenceX ReferenceX() const override { return mReferenceX; }
    void ReferenceY(okFrameReferenceY value) override {
        SetEnum(mReferenceY, value, okFRVParagraph, "Frame.ReferenceY");
    }
    okFrameReferenceY ReferenceY() const override { return mReferenceY; }
    void TextWrapX(double value) override { SetLength(mTextWrapX, value); }
    double TextWrapX() const override { return GetLength(mTextWrapX); }
    void TextWrapY(double value) override { SetLength(mTextWrapY, value); }
    double TextWrapY() const override { return GetLength(mTextWrapY); }
    void Top(double value) override { SetLength(mTop, value); }
    double Top() const override { return GetLength(mTop); }
    void Width(double value) override { SetLength(mWidth, value, {SizeRule::Zero, "Frame.Width"}); }
    double Width() const override { return GetLength(mWidth); }
    void Wrap(okFrameWrap value) override { SetEnum(mWrap, value, okWrapAround, "Frame.Wrap"); }
    okFrameWrap Wrap() const override { return mWrap; }

private:
    // A paragraph's or row's frame is frozen with its owner; the document's
    // own never refuses.
    void CheckNotEmitted() const override {
        // A row's frame is covered by the Table kind. Unlike the character format, there is no
        // exception for a running copy.
        CheckFormatOwner({ObjectKind::Paragraph, ObjectKind::Table});
    }

    // Only Visible changes this, so a frame given just a position or size stays invisible.
    bool mVisible = false;
    // Whatever the unit, a stored length has to fit -32768 to 32767.
    std::int16_t mWidth = 0;
    std::int16_t mHeight = 0;
    bool mHeightExact = false;
    okFrameReferenceX mReferenceX = okFRHColumn;
    std::int16_t mLeft = 0;
    okFrameOrientationX mOrientationX = okFOHNone;
    okFrameReferenceY mReferenceY = okFRVParagraph;
    std::int16_t mTop = 0;
    okFrameOrientationY mOrientationY = okFOVNone;
    bool mLockAnchor = false;
    // Held in the stored unit, so TextWrapX first reads as the converted 188, while TextWrapY
    // starts from zero.
    std::int16_t mTextWrapX = 188;
    std::int16_t mTextWrapY = 0;
    okFrameWrap mWrap = okWrapAround;
};

} // namespace OutputKelo::Impl
