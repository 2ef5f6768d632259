#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Field.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Background;
class FontFormat;
class Paragraph;
class TextBorder;

// A field, written whole: its instruction with its switches, then its result.
class Field final : public Element<OutputKelo::Field> {
public:
    ObjectKind Kind() const override { return ObjectKind::Field; }

    void Attach(const std::string &code, const std::string &text) {
        mCode = code;
        mText = text;
    }

    std::shared_ptr<OutputKelo::Background> Background() override;
    std::shared_ptr<OutputKelo::TextBorder> Border() override;
    void Code(const std::string &value) override { Set(mCode, value); }
    std::string Code() const override { return mCode; }
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() override;
    void Text(const std::string &value) override { Set(mText, value); }
    std::string Text() const override { return mText; }
    bool Emitted() const override { return IsEmitted(); }
    void Capitalization(okFieldCapitalization value) override {
        SetEnum(mCapitalization, value, okFldCapLower, "Field.Capitalization");
    }
    okFieldCapitalization Capitalization() const override { return mCapitalization; }
    void DateTimePicture(const std::string &value) override { Set(mDateTimePicture, value); }
    std::string DateTimePicture() const override { return mDateTimePicture; }
    void NumberFormat(okFieldNumberFormat value) override {
        SetEnum(mNumberFormat, value, okFldNumRoman, "Field.NumberFormat");
    }
    okFieldNumberFormat NumberFormat() const override { return mNumberFormat; }
    void NumberPicture(const std::string &value) override { Set(mNumberPicture, value); }
    std::string NumberPicture() const override { return mNumberPicture; }

    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorder() const { return mBorder != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::TextBorder &BorderPart() const { return *mBorder; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    // The paragraph, which must still exist.
    Impl::Paragraph &OwnerParagraph() const;

private:
    void WriteStart() override;

    std::string mText;
    std::string mCode;
    okFieldCapitalization mCapitalization = okFldCapNormal;
    okFieldNumberFormat mNumberFormat = okFldNumNormal;
    std::string mNumberPicture;
    std::string mDateTimePicture;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::TextBorder> mBorder;
    std::shared_ptr<Impl::Background> mBackground;
};

} // namespace OutputKelo::Impl
