#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/FontFormat.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// Character formatting of a paragraph, a text run, a style, a list level or
// the document's default.
class FontFormat final : public FormatPart<OutputKelo::FontFormat> {
public:
    ObjectKind Kind() const override { return ObjectKind::FontFormat; }

    // The font name starts as the document's default font name of this moment.
    void Attach();
    void CopyFrom(const OutputKelo::FontFormat *source);

    void AllCaps(bool value) override { Set(mAllCaps, value); }
    bool AllCaps() const override { return mAllCaps; }
    void Animation(okTextAnimation value) override {
        SetEnum(mAnimation, value, okTxAnimSparkle, "FontFormat.Animation");
    }
    okTextAnimation Animation() const override { return mAnimation; }
    void Bold(bool value) override { Set(mBold, value); }
    bool Bold() const override { return mBold; }
    void Emboss(bool value) override;
    bool Emboss() const override { return mEmboss; }
    bool Engrave() const override { return mEngrave; }
    void Engrave(bool value) override;
    void FontName(const std::string &value) override;
    std::string FontName() const override { return mFontName; }
    void Color(OleColor value) override { Set(mColor, value); }
    OleColor Color() const override { return mColor; }
    void Hidden(bool value) override { Set(mHidden, value); }
    bool Hidden() const override { return mHidden; }
    void Italic(bool value) override { Set(mItalic, value); }
    bool Italic() const override { return mItalic; }
    void Outline(bool value) override { Set(mOutline, value); }
    bool Outline() const override { return mOutline; }
    void Shadow(bool value) override { Set(mShadow, value); }
    bool Shadow() const override { return mShadow; }
    void Size(double value) override { SetPoints(mSize, value); }
    double Size() const override { return mSize; }
    void SmallCaps(bool value) override { Set(mSmallCaps, value); }
    bool SmallCaps() const override { return mSmallCaps; }
    void Strikethrough(bool value) override { Set(mStrikethrough, value); }
    bool Strikethrough() const override { return mStrikethrough; }
    void StrikethroughDouble(bool value) override { Set(mStrikethroughDouble, value); }
    bool StrikethroughDouble() const override { return mStrikethroughDouble; }
    void Subscript(bool value) override;
    bool Subscript() const override { return mSubscript; }
    void SubscriptPosition(double value) override { SetWhole(mSubscriptPosition, value); }
    double SubscriptPosition() const override { return mSubscriptPosition; }
    void Superscript(bool value) override { Set(mSuperscript, value); }
    bool Superscript() const override { return mSuperscript; }
    void SuperscriptPosition(double value) override { SetWhole(mSuperscriptPosition, value); }
    double SuperscriptPosition() const override { return mSuperscriptPosition; }
    void Underline(okUnderlineStyle value) override {
        SetEnum(mUnderline, value, okUnderlineWave, "FontFormat.Underline");
    }
    okUnderlineStyle Underline() const override { return mUnderline; }

private:
    void CheckNotEmitted() const override;

    bool mBold = false;
    bool mAllCaps = false;
    bool mSubscript = false;
    bool mSuperscript = false;
    std::int16_t mSubscriptPosition = 3;
    std::int16_t mSuperscriptPosition = 3;
    double mSize = 12.0;
    std::string mFontName;
    bool mItalic = false;
    bool mOutline = false;
    bool mSmallCaps = false;
    bool mShadow = false;
    bool mStrikethrough = false;
    okUnderlineStyle mUnderline = okUnderlineNone;
    bool mHidden = false;
    OleColor mColor = 0;
    okTextAnimation mAnimation = okTxAnimNone;
    bool mEmboss = false;
    bool mEngrave = false;
    bool mStrikethroughDouble = false;
};

} // namespace OutputKelo::Impl
