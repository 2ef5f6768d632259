#pragma once

#include <memory>

#include "OutputKelo/TextBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The border around a text run, a field or the text of a character style.
class TextBorder final : public FormatPart<OutputKelo::TextBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextBorder; }

    // Takes Style, Width and Color of source.
    void CopyFrom(const OutputKelo::TextBorder *source);

    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    // The character-border writer has a word only for the 24 border styles, so
    // any other value is refused as for every other border.
    void Style(okBorderStyle value) override {
        SetEnum(mStyle, value, okBSEngrave, "Border.Style");
    }
    okBorderStyle Style() const override { return mStyle; }
    void Width(double value) override {
        SetPoints(mWidth, value, {SizeRule::Zero, "Border.Width"});
    }
    double Width() const override { return mWidth; }

private:
    void CheckNotEmitted() const override;

    okBorderStyle mStyle = okBSNone;
    double mWidth = 1.0;
    OleColor mColor = 0;
};

} // namespace OutputKelo::Impl
