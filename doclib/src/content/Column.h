/*
 * Keeps the width, spacing and position of one explicit column. Lengths are stored as 16-bit twips
 * and converted through the document on each read and write, so even the getters need a living
 * document.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Column.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One explicit column; its owner is the section.
class Column final : public Content<OutputKelo::Column> {
public:
    ObjectKind Kind() const override { return ObjectKind::Column; }

    // Takes twips that Columns::Add has already converted and checked, so nothing is tested here.
    void Attach(std::int16_t width, std::int16_t spacing, std::int32_t number) {
        mWidth = width;
        mSpacing = spacing;
        mNumber = number;
    }

    void Spacing(double value) override { SetLength(mSpacing, value); }
    double Spacing() const override { return GetLength(mSpacing); }
    void Width(double value) override {
        SetLength(mWidth, value, {SizeRule::AboveZero, "Column.Width"});
    }
    double Width() const override { return GetLength(mWidth); }

    // The column's 1-based position in the layout.
    std::int32_t Number() const { return mNumber; }

private:
    void CheckNotEmitted() const override { CheckOwnerNotEmitted(); }

    std::int16_t mWidth = 0;
    std::int16_t mSpacing = 0;
    std::int32_t mNumber = 0;
};

} // namespace OutputKelo::Impl
