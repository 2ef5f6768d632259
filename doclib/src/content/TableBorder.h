/*
 * Keeps the side, style, width and colour of one row line. Changes pass through the setter helpers
 * of Content, while Attach assigns the side directly.
 */
#pragma once

#include "OutputKelo/TableBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One border line of a table row; its owner is the row, whose emission
// freezes it.
class TableBorder final : public Content<OutputKelo::TableBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::TableBorder; }

    void Attach(okTableBorder side) { mSide = side; }

    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Style(okBorderStyle value) override {
        SetEnum(mStyle, value, okBSEngrave, "Border.Style");
    }
    okBorderStyle Style() const override { return mStyle; }
    void Width(double value) override {
        // The width stays a double in points and is not turned into twips, unlike the lengths held
        // as std::int16_t.
        SetPoints(mWidth, value, {SizeRule::Zero, "Border.Width"});
    }
    double Width() const override { return mWidth; }

    okTableBorder Side() const { return mSide; }

private:
    void CheckNotEmitted() const override { CheckOwnerNotEmitted(); }

    okTableBorder mSide = okTBorderTop;
    // With the width and colour below already set, a client needs to give just a style.
    okBorderStyle mStyle = okBSNone;
    double mWidth = 1.0;
    OleColor mColor = 0;
};

} // namespace OutputKelo::Impl
