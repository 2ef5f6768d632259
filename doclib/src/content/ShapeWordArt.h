/*
 * Describes a shape's WordArt: the text, its font and the way it is set out. Attach supplies the
 * font name from the document, the other settings start from the values below, and the shape's
 * writer reads the result when the shape is written. From then on the setters refuse.
 */
#pragma once

#include <string>

#include "OutputKelo/ShapeWordArt.h"
#include "content/ShapePart.h"

namespace OutputKelo::Impl {

class ShapeWordArt final : public ShapePart<OutputKelo::ShapeWordArt> {
public:
    // Takes the document's default font of this moment.
    void Attach();

    void Align(okWordArtAlign value) override {
        SetEnum(mAlign, value, okWASpreadWords, "ShapeWordArt.Align");
    }
    okWordArtAlign Align() const override { return mAlign; }
    void Bold(bool value) override { Set(mBold, value); }
    bool Bold() const override { return mBold; }
    void FontName(const std::string &value) override { Set(mFontName, value); }
    std::string FontName() const override { return mFontName; }
    void Italic(bool value) override { Set(mItalic, value); }
    bool Italic() const override { return mItalic; }
    void Normalize(bool value) override { Set(mNormalize, value); }
    bool Normalize() const override { return mNormalize; }
    // Belongs to the text alone; it neither reads nor changes the ShapeShadow part of the shape.
    void Shadow(bool value) override { Set(mShadow, value); }
    bool Shadow() const override { return mShadow; }
    // Zero is refused here, unlike a line's width. The test is made on the converted size, so a
    // positive value too small to convert to more than zero is refused as well.
    void Size(double value) override {
        SetWritten(mSize, value, ShapeFixed, {SizeRule::AboveZero, "ShapeWordArt.Size"});
    }
    double Size() const override { return mSize; }
    void SmallCaps(bool value) override { Set(mSmallCaps, value); }
    bool SmallCaps() const override { return mSmallCaps; }
    void Strikethrough(bool value) override { Set(mStrikethrough, value); }
    bool Strikethrough() const override { return mStrikethrough; }
    void Text(const std::string &value) override { Set(mText, value); }
    std::string Text() const override { return mText; }
    void Underline(bool value) override { Set(mUnderline, value); }
    bool Underline() const override { return mUnderline; }
    void Vertical(bool value) override { Set(mVertical, value); }
    bool Vertical() const override { return mVertical; }

private:
    std::string mText;
    // Empty until Attach has run; after that it changes only through FontName, whatever happens to
    // the document's default.
    std::string mFontName;
    okWordArtAlign mAlign = okWAStretch;
    double mSize = 36.0;
    bool mVertical = false;
    bool mNormalize = false;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mShadow = false;
    bool mSmallCaps = false;
    bool mStrikethrough = false;
};

} // namespace OutputKelo::Impl
