#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Cell.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Background;
class CellBorders;
class Paragraph;

// One cell of a table row: its definition is written at its first paragraph,
// or when the row finishes it empty; its end follows its last paragraph.
class Cell final : public Element<OutputKelo::Cell> {
public:
    // The right edge of the row's cells before this one, in twips.
    void Attach(std::int32_t edgeBefore) { mEdgeBefore = edgeBefore; }

    ObjectKind Kind() const override { return ObjectKind::Cell; }

    std::shared_ptr<OutputKelo::Paragraph> CurrentParagraph() const override;
    bool Emitted() const override { return IsEmitted(); }
    bool Finished() const override { return IsFinished(); }
    void Orientation(okCellOrientation value) override {
        SetEnum(mOrientation, value, okReadLeft, "Cell.Orientation");
    }
    okCellOrientation Orientation() const override { return mOrientation; }
    std::shared_ptr<OutputKelo::Background> Background() override;
    std::shared_ptr<OutputKelo::CellBorders> Borders() override;
    void Merge(okCellMerge value) override {
        SetEnum(mMerge, value, okMergeVertical, "Cell.Merge");
    }
    okCellMerge Merge() const override { return mMerge; }
    std::shared_ptr<OutputKelo::Paragraph> AddParagraph() override;
    void VerticalAlign(okCellVerticalAlign value) override {
        SetEnum(mVerticalAlign, value, okCVACenter, "Cell.VerticalAlign");
    }
    okCellVerticalAlign VerticalAlign() const override { return mVerticalAlign; }
    void Width(double value) override;
    double Width() const override { return GetLength(mWidth); }

    // Where the row's cells end with this one, in twips.
    std::int32_t RightEdge() const { return mEdgeBefore + mWidth; }

    // The optional parts, for the writers: they exist once they were read.
    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorders() const { return mBorders != nullptr; }
    const Impl::Background &BackgroundPart() const { return *mBackground; }
    const Impl::CellBorders &BordersPart() const { return *mBorders; }

    static constexpr std::int16_t DefaultWidth = 1440;
    static constexpr SizeRule WidthRule{SizeRule::AboveZero, "Cell.Width"};
    // Whether a row whose cells end there is wider than a reader takes
    // (a 16-bit number of twips).
    static bool RightEdgeTooFar(std::int32_t edge) { return edge > 32767; }

private:
    void WriteStart() override;
    void WriteEnd() override;
    void FinishChildren() override;

    std::int32_t mEdgeBefore = 0;
    std::int16_t mWidth = DefaultWidth;
    okCellMerge mMerge = okMergeNone;
    okCellVerticalAlign mVerticalAlign = okCVATop;
    // No member until set: the writer gives no direction for it.
    okCellOrientation mOrientation = static_cast<okCellOrientation>(0);
    std::shared_ptr<Impl::Background> mBackground;
    std::shared_ptr<Impl::CellBorders> mBorders;
    std::shared_ptr<Impl::Paragraph> mCurrentParagraph;
};

} // namespace OutputKelo::Impl
