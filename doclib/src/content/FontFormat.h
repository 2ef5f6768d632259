#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/FontFormat.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The properties of a character format, as bits of a set.
enum FontProperty : std::uint32_t {
    fpBold = 1u << 0,
    fpAllCaps = 1u << 1,
    fpSubscript = 1u << 2,
    fpSuperscript = 1u << 3,
    fpSubscriptPosition = 1u << 4,
    fpSuperscriptPosition = 1u << 5,
    fpSize = 1u << 6,
    fpFontName = 1u << 7,
    fpItalic = 1u << 8,
    fpOutline = 1u << 9,
    fpSmallCaps = 1u << 10,
    fpShadow = 1u << 11,
    fpStrikethrough = 1u << 12,
    fpUnderline = 1u << 13,
    fpHidden = 1u << 14,
    fpColor = 1u << 15,
    fpAnimation = 1u << 16,
    fpEmboss = 1u << 17,
    fpEngrave = 1u << 18,
    fpStrikethroughDouble = 1u << 19,
    fpAll = (1u << 20) - 1,
};

// Character formatting of a paragraph, a text run, a style, a list level or
// the document's default.
class FontFormat final : public FormatPart<OutputKelo::FontFormat> {
public:
    ObjectKind Kind() const override { return ObjectKind::FontFormat; }

    // The font name starts as the document's default font name of this moment.
    void Attach();
    // Takes every value of source, and which of them were given.
    void CopyFrom(const OutputKelo::FontFormat *source);
    // Takes the values that were given to source, over its own.
    void Overlay(const FontFormat &source);
    // The properties given a value since the format was made (or taken
    // along by CopyFrom or Overlay): a text style is written with these.
    std::uint32_t GivenProperties() const { return mGiven; }

    void AllCaps(bool value) override {
        Set(mAllCaps, value);
        mGiven |= fpAllCaps;
    }
    bool AllCaps() const override { return mAllCaps; }
    void Animation(okTextAnimation value) override {
        SetEnum(mAnimation, value, okTxAnimSparkle, "FontFormat.Animation");
        mGiven |= fpAnimation;
    }
    okTextAnimation Animation() const override { return mAnimation; }
    void Bold(bool value) override {
        Set(mBold, value);
        mGiven |= fpBold;
    }
    bool Bold() const override { return mBold; }
    void Emboss(bool value) override;
    bool Emboss() const override { return mEmboss; }
    bool Engrave() const override { return mEngrave; }
    void Engrave(bool value) override;
    void FontName(const std::string &value) override;
    std::string FontName() const override { return mFontName; }
    void Color(OleColor value) override {
        Set(mColor, value);
        mGiven |= fpColor;
    }
    OleColor Color() const override { return mColor; }
    void Hidden(bool value) override {
        Set(mHidden, value);
        mGiven |= fpHidden;
    }
    bool Hidden() const override { return mHidden; }
    void Italic(bool value) override {
        Set(mItalic, value);
        mGiven |= fpItalic;
    }
    bool Italic() const override { return mItalic; }
    void Outline(bool value) override {
        Set(mOutline, value);
        mGiven |= fpOutline;
    }
    bool Outline() const override { return mOutline; }
    void Shadow(bool value) override {
        Set(mShadow, value);
        mGiven |= fpShadow;
    }
    bool Shadow() const override { return mShadow; }
    void Size(double value) override {
        double size = mSize;
        SetPoints(size, value);
        // Written in whole half points.
        ValidateSize(value * 2, {SizeRule::AboveZero, "FontFormat.Size"});
        mSize = size;
        mGiven |= fpSize;
    }
    double Size() const override { return mSize; }
    void SmallCaps(bool value) override {
        Set(mSmallCaps, value);
        mGiven |= fpSmallCaps;
    }
    bool SmallCaps() const override { return mSmallCaps; }
    void Strikethrough(bool value) override {
        Set(mStrikethrough, value);
        mGiven |= fpStrikethrough;
    }
    bool Strikethrough() const override { return mStrikethrough; }
    void StrikethroughDouble(bool value) override {
        Set(mStrikethroughDouble, value);
        mGiven |= fpStrikethroughDouble;
    }
    bool StrikethroughDouble() const override { return mStrikethroughDouble; }
    void Subscript(bool value) override;
    bool Subscript() const override { return mSubscript; }
    void SubscriptPosition(double value) override {
        SetWhole(mSubscriptPosition, value);
        mGiven |= fpSubscriptPosition;
    }
    double SubscriptPosition() const override { return mSubscriptPosition; }
    void Superscript(bool value) override {
        Set(mSuperscript, value);
        mGiven |= fpSuperscript;
    }
    bool Superscript() const override { return mSuperscript; }
    void SuperscriptPosition(double value) override {
        SetWhole(mSuperscriptPosition, value);
        mGiven |= fpSuperscriptPosition;
    }
    double SuperscriptPosition() const override { return mSuperscriptPosition; }
    void Underline(okUnderlineStyle value) override {
        SetEnum(mUnderline, value, okUnderlineWave, "FontFormat.Underline");
        mGiven |= fpUnderline;
    }
    okUnderlineStyle Underline() const override { return mUnderline; }

private:
    void CheckNotEmitted() const override;
    // Takes, through the setters, each value of source whose property is in
    // mask; nothing from a source of nullptr.
    void CopyGiven(const OutputKelo::FontFormat *source, std::uint32_t mask);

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
    std::uint32_t mGiven = 0;
};

} // namespace OutputKelo::Impl
