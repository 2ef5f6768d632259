#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Table.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Cell;
class Frame;
class TableBorders;

// One table row: the row is held from its first cell (or its finish without
// cells) and written whole, definition, cells and row end, when it finishes.
class Table final : public Element<OutputKelo::Table> {
public:
    ObjectKind Kind() const override { return ObjectKind::Table; }

    std::shared_ptr<OutputKelo::Cell> CurrentCell() const override;
    bool Emitted() const override { return IsEmitted(); }
    bool Finished() const override { return IsFinished(); }
    void Align(okTableAlign value) override { SetEnum(mAlign, value, okTARight, "Table.Align"); }
    okTableAlign Align() const override { return mAlign; }
    std::shared_ptr<OutputKelo::TableBorders> Borders() override;
    std::shared_ptr<OutputKelo::Frame> Frame() override;
    void Gap(double value) override { SetLength(mGap, value); }
    double Gap() const override { return GetLength(mGap); }
    void Header(bool value) override { Set(mHeader, value); }
    bool Header() const override { return mHeader; }
    void Height(double value) override {
        SetLength(mHeight, value, {SizeRule::Zero, "Table.Height"});
    }
    double Height() const override { return GetLength(mHeight); }
    void HeightExactly(bool value) override { Set(mHeightExactly, value); }
    bool HeightExactly() const override { return mHeightExactly; }
    void KeepTogether(bool value) override { Set(mKeepTogether, value); }
    bool KeepTogether() const override { return mKeepTogether; }
    void Left(double value) override { SetLength(mLeft, value); }
    double Left() const override { return GetLength(mLeft); }
    std::shared_ptr<OutputKelo::Cell> AddCell() override;

    // The optional parts, for the writers: they exist once they were read.
    bool HasBorders() const { return mBorders != nullptr; }
    bool HasFrame() const { return mFrame != nullptr; }
    const Impl::TableBorders &BordersPart() const { return *mBorders; }
    const Impl::Frame &FramePart() const { return *mFrame; }
    // Another row follows this one in its container, so the two are one
    // table and this row's bottom is a line between rows; the container says
    // so before it finishes this row.
    void RowFollows() { mRowFollows = true; }
    bool IsFollowedByRow() const { return mRowFollows; }

private:
    void WriteStart() override;
    void WriteEnd() override;
    void FinishChildren() override;

    std::int16_t mGap = 95;
    okTableAlign mAlign = okTALeft;
    // The gap hangs into the margin, so the text of the first cell lines up
    // with the text around the table.
    std::int16_t mLeft = -95;
    std::int16_t mHeight = 0;
    bool mHeightExactly = false;
    bool mHeader = false;
    bool mKeepTogether = false;
    bool mRowFollows = false;
    std::shared_ptr<Impl::TableBorders> mBorders;
    std::shared_ptr<Impl::Frame> mFrame;
    std::shared_ptr<Impl::Cell> mCurrentCell;
};

} // namespace OutputKelo::Impl
