#pragma once

#include <string>

#include "OutputKelo/Field.h"
#include "content/InlineElement.h"

namespace OutputKelo::Impl {

// A field, written whole: its instruction with its switches, then its result.
class Field final : public InlineElement<OutputKelo::Field> {
public:
    ObjectKind Kind() const override { return ObjectKind::Field; }

    void Attach(const std::string &code, const std::string &text) {
        mCode = code;
        mText = text;
    }

    void Code(const std::string &value) override { Set(mCode, value); }
    std::string Code() const override { return mCode; }
    void Text(const std::string &value) override { Set(mText, value); }
    std::string Text() const override { return mText; }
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

private:
    void WriteStart() override;

    std::string mText;
    std::string mCode;
    okFieldCapitalization mCapitalization = okFldCapNormal;
    okFieldNumberFormat mNumberFormat = okFldNumNormal;
    std::string mNumberPicture;
    std::string mDateTimePicture;
};

} // namespace OutputKelo::Impl
