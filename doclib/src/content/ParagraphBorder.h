#pragma once

#include "OutputKelo/ParagraphBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The line along one side of a paragraph; its owner is the paragraph.
class ParagraphBorder final : public FormatPart<OutputKelo::ParagraphBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::ParagraphBorder; }

    // Fixes the side; the sides across the lines keep more room to the text.
    void Attach(okParagraphBorder side);
    // Takes Style, Color, Width and Spacing of source; the side stays.
    void CopyFrom(const OutputKelo::ParagraphBorder *source);

    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Spacing(double value) override { SetPoints(mSpacing, value); }
    double Spacing() const override { return mSpacing; }
    void Style(okBorderStyle value) override {
        SetEnum(mStyle, value, okBSEngrave, "Border.Style");
    }
    okBorderStyle Style() const override { return mStyle; }
    void Width(double value) override {
        SetPoints(mWidth, value, {SizeRule::Zero, "Border.Width"});
    }
    double Width() const override { return mWidth; }

    okParagraphBorder Side() const { return mSide; }

private:
    void CheckNotEmitted() const override;

    okParagraphBorder mSide = okPBorderTop;
    okBorderStyle mStyle = okBSNone;
    double mWidth = 1.0;
    OleColor mColor = 0;
    double mSpacing = 1.0;
};

} // namespace OutputKelo::Impl
