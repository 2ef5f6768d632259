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
    // Starts again as a format made anew (a run that takes up new content
    // keeps its format for it).
    void Renew();
    // Takes every value of source, and which of them were given.
    void CopyFrom(const OutputKelo::FontFormat *source);
    // Takes the values that were given to source, over its own.
    void Overlay(const FontFormat &source);
    // The properties given a value since the format was made (or taken
    // along by CopyFrom or Overlay): a text style is written with these.
    std::uint32_t GivenProperties() const { return mGiven; }

    void AllCaps(bool value) override {
        Set(mValues.AllCaps, value);
        mGiven |= fpAllCaps;
    }
    bool AllCaps() const override { return mValues.AllCaps; }
    void Animation(okTextAnimation value) override {
        SetEnum(mValues.Animation, value, okTxAnimSparkle, "FontFormat.Animation");
        mGiven |= fpAnimation;
    }
    okTextAnimation Animation() const override { return mValues.Animation; }
    void Bold(bool value) override {
        Set(mValues.Bold, value);
        mGiven |= fpBold;
    }
    bool Bold() const override { return mValues.Bold; }
    void Emboss(bool value) override;
    bool Emboss() const override { return mValues.Emboss; }
    bool Engrave() const override { return mValues.Engrave; }
    void Engrave(bool value) override;
    void FontName(const std::string &value) override;
    std::string FontName() const override { return mValues.FontName; }
    // The same, for the writers, without a copy.
    const std::string &FontNameText() const { return mValues.FontName; }
    void Color(OleColor value) override {
        Set(mValues.Color, value);
        mGiven |= fpColor;
    }
    OleColor Color() const override { return mValues.Color; }
    void Hidden(bool value) override {
        Set(mValues.Hidden, value);
        mGiven |= fpHidden;
    }
    bool Hidden() const override { return mValues.Hidden; }
    void Italic(bool value) override {
        Set(mValues.Italic, value);
        mGiven |= fpItalic;
    }
    bool Italic() const override { return mValues.Italic; }
    void Outline(bool value) override {
        Set(mValues.Outline, value);
        mGiven |= fpOutline;
    }
    bool Outline() const override { return mValues.Outline; }
    void Shadow(bool value) override {
        Set(mValues.Shadow, value);
        mGiven |= fpShadow;
    }
    bool Shadow() const override { return mValues.Shadow; }
    void Size(double value) override {
        double size = mValues.Size;
        SetPoints(size, value);
        // Written in whole half points.
        ValidateSize(value * 2, {SizeRule::AboveZero, "FontFormat.Size"});
        mValues.Size = size;
        mGiven |= fpSize;
    }
    double Size() const override { return mValues.Size; }
    void SmallCaps(bool value) override {
        Set(mValues.SmallCaps, value);
        mGiven |= fpSmallCaps;
    }
    bool SmallCaps() const override { return mValues.SmallCaps; }
    void Strikethrough(bool value) override {
        Set(mValues.Strikethrough, value);
        mGiven |= fpStrikethrough;
    }
    bool Strikethrough() const override { return mValues.Strikethrough; }
    void StrikethroughDouble(bool value) override {
        Set(mValues.StrikethroughDouble, value);
        mGiven |= fpStrikethroughDouble;
    }
    bool StrikethroughDouble() const override { return mValues.StrikethroughDouble; }
    void Subscript(bool value) override;
    bool Subscript() const override { return mValues.Subscript; }
    void SubscriptPosition(double value) override {
        SetWhole(mValues.SubscriptPosition, value);
        mGiven |= fpSubscriptPosition;
    }
    double SubscriptPosition() const override { return mValues.SubscriptPosition; }
    void Superscript(bool value) override {
        Set(mValues.Superscript, value);
        mGiven |= fpSuperscript;
    }
    bool Superscript() const override { return mValues.Superscript; }
    void SuperscriptPosition(double value) override {
        SetWhole(mValues.SuperscriptPosition, value);
        mGiven |= fpSuperscriptPosition;
    }
    double SuperscriptPosition() const override { return mValues.SuperscriptPosition; }
    void Underline(okUnderlineStyle value) override {
        SetEnum(mValues.Underline, value, okUnderlineWave, "FontFormat.Underline");
        mGiven |= fpUnderline;
    }
    okUnderlineStyle Underline() const override { return mValues.Underline; }

private:
    void CheckNotEmitted() const override;
    // Takes, through the setters, each value of source whose property is in
    // mask; nothing from a source of nullptr.
    void CopyGiven(const OutputKelo::FontFormat *source, std::uint32_t mask);

    // Every value, together, so that a copy from another format of the
    // library takes them at once.
    struct Values {
        bool Bold = false;
        bool AllCaps = false;
        bool Subscript = false;
        bool Superscript = false;
        std::int16_t SubscriptPosition = 3;
        std::int16_t SuperscriptPosition = 3;
        double Size = 12.0;
        std::string FontName;
        bool Italic = false;
        bool Outline = false;
        bool SmallCaps = false;
        bool Shadow = false;
        bool Strikethrough = false;
        okUnderlineStyle Underline = okUnderlineNone;
        bool Hidden = false;
        OleColor Color = 0;
        okTextAnimation Animation = okTxAnimNone;
        bool Emboss = false;
        bool Engrave = false;
        bool StrikethroughDouble = false;
    };
    Values mValues;
    std::uint32_t mGiven = 0;
};

} // namespace OutputKelo::Impl
