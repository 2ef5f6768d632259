#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "OutputKelo/Shape.h"
#include "content/ParagraphContainer.h"
#include "writers/EmitPicture.h"

namespace OutputKelo::Impl {

class ShapeFill;
class ShapeLine;
class ShapeShadow;
class ShapeTextFormat;
class ShapeThreeD;
class ShapeWordArt;

// A drawing object: its start and every property are written when its text
// box gets its first paragraph or it finishes; its end when its paragraph
// finishes it. A picture frame in line is written as a picture instead.
class Shape final : public ParagraphContainer<OutputKelo::Shape> {
public:
    ObjectKind Kind() const override { return ObjectKind::Shape; }

    // Takes the document's next shape number; called after the paragraph has
    // finished its other children, so a refused shape takes no number.
    void Attach(okShapeKind kind);

    void Kind(okShapeKind value) override { Set(mKind, value); }
    // Refused for a picture frame, before anything is written.
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override;
    std::shared_ptr<OutputKelo::Table> AddTable() override;
    double WrapTop() const override { return GetLength(mWrapTop); }
    void WrapTop(double value) override { SetLength(mWrapTop, value); }
    double WrapLeft() const override { return GetLength(mWrapLeft); }
    void WrapLeft(double value) override { SetLength(mWrapLeft, value); }
    double WrapRight() const override { return GetLength(mWrapRight); }
    void WrapRight(double value) override { SetLength(mWrapRight, value); }
    double WrapBottom() const override { return GetLength(mWrapBottom); }
    void WrapBottom(double value) override { SetLength(mWrapBottom, value); }
    double Top() const override { return GetLength(mTop); }
    void Top(double value) override { SetLength(mTop, value); }
    double Left() const override { return GetLength(mLeft); }
    void Left(double value) override { SetLength(mLeft, value); }
    double Width() const override { return GetLength(mWidth); }
    void Width(double value) override { SetLength(mWidth, value, {SizeRule::Zero, "Shape.Width"}); }
    double Height() const override { return GetLength(mHeight); }
    void Height(double value) override {
        SetLength(mHeight, value, {SizeRule::Zero, "Shape.Height"});
    }
    std::int32_t Index() const override { return mIndex; }
    void AdjustValues(std::int32_t index, std::int32_t value) override;
    std::int32_t AdjustValues(std::int32_t index) const override;
    void BehindText(bool value) override { Set(mBehindText, value); }
    bool BehindText() const override { return mBehindText; }
    std::shared_ptr<OutputKelo::ShapeFill> Fill() override;
    void FlipH(bool value) override { Set(mFlipH, value); }
    bool FlipH() const override { return mFlipH; }
    void FlipV(bool value) override { Set(mFlipV, value); }
    bool FlipV() const override { return mFlipV; }
    void InLine(bool value) override { Set(mInLine, value); }
    bool InLine() const override { return mInLine; }
    std::shared_ptr<OutputKelo::ShapeLine> Line() override;
    void LockAnchor(bool value) override { Set(mLockAnchor, value); }
    bool LockAnchor() const override { return mLockAnchor; }
    void NextIndex(std::int32_t value) override { Set(mNextIndex, value); }
    std::int32_t NextIndex() const override { return mNextIndex; }
    void ReferenceX(okShapeReferenceX value) override {
        SetEnum(mReferenceX, value, okSRXMargin, "Shape.ReferenceX");
    }
    okShapeReferenceX ReferenceX() const override { return mReferenceX; }
    void ReferenceY(okShapeReferenceY value) override {
        SetEnum(mReferenceY, value, okSRYMargin, "Shape.ReferenceY");
    }
    okShapeReferenceY ReferenceY() const override { return mReferenceY; }
    void Rotation(double value) override;
    double Rotation() const override { return mRotation / 65536.0; }
    std::shared_ptr<OutputKelo::ShapeShadow> Shadow() override;
    std::shared_ptr<OutputKelo::ShapeTextFormat> TextFormat() override;
    std::shared_ptr<OutputKelo::ShapeThreeD> ThreeD() override;
    std::shared_ptr<OutputKelo::ShapeWordArt> WordArt() override;
    void Wrap(okShapeWrap value) override { SetEnum(mWrap, value, okSWThrough, "Shape.Wrap"); }
    okShapeWrap Wrap() const override { return mWrap; }
    void WrapSides(okShapeWrapSides value) override {
        SetEnum(mWrapSides, value, okSWSLargest, "Shape.WrapSides");
    }
    okShapeWrapSides WrapSides() const override { return mWrapSides; }

    // For the writers.
    okShapeKind ShapeKind() const { return mKind; }
    // A picture frame in line is written as a picture.
    bool IsInlinePicture() const { return mKind == okSKPictureFrame && mInLine; }
    std::int32_t RotationFixed() const { return mRotation; }
    bool HasFill() const { return mFill != nullptr; }
    bool HasLine() const { return mLine != nullptr; }
    bool HasShadow() const { return mShadow != nullptr; }
    bool HasTextFormat() const { return mTextFormat != nullptr; }
    bool HasThreeD() const { return mThreeD != nullptr; }
    bool HasWordArt() const { return mWordArt != nullptr; }
    // The shape's own part, or the document's when it never created one.
    const Impl::ShapeFill &FillPart() const;
    const Impl::ShapeLine &LinePart() const;
    const Impl::ShapeShadow &ShadowPart() const;
    const Impl::ShapeTextFormat &TextFormatPart() const;
    const Impl::ShapeThreeD &ThreeDPart() const;
    const Impl::ShapeWordArt &WordArtPart() const;

private:
    // Text inside a picture would make the file unreadable.
    void CheckTakesText() const;
    void WriteStart() override;
    void WriteEnd() override;

    std::int32_t mIndex = 0;
    std::int32_t mNextIndex = 0;
    okShapeKind mKind = okSKRectangle;
    okShapeReferenceX mReferenceX = okSRXMargin;
    okShapeReferenceY mReferenceY = okSRYMargin;
    okShapeWrap mWrap = okSWNone;
    okShapeWrapSides mWrapSides = okSWSBoth;
    bool mLockAnchor = false;
    std::int32_t mRotation = 0;
    bool mFlipV = false;
    bool mFlipH = false;
    bool mBehindText = false;
    std::array<std::int32_t, 10> mAdjustValues{};
    bool mInLine = false;
    std::int16_t mTop = 0;
    std::int16_t mLeft = 0;
    std::int16_t mWidth = 1440;
    std::int16_t mHeight = 1440;
    std::int16_t mWrapTop = 0;
    std::int16_t mWrapLeft = 0;
    std::int16_t mWrapRight = 0;
    std::int16_t mWrapBottom = 0;
    std::shared_ptr<Impl::ShapeTextFormat> mTextFormat;
    std::shared_ptr<Impl::ShapeFill> mFill;
    std::shared_ptr<Impl::ShapeLine> mLine;
    std::shared_ptr<Impl::ShapeShadow> mShadow;
    std::shared_ptr<Impl::ShapeThreeD> mThreeD;
    std::shared_ptr<Impl::ShapeWordArt> mWordArt;
    // A picture in line, made ready when its start is written and written
    // at its end; none when it cannot be written.
    std::unique_ptr<PreparedPicture> mInlinePicture;
};

} // namespace OutputKelo::Impl
