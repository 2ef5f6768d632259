#pragma once

#include <string>

#include "LibraryRoutines.h"
#include "OutputKelo/Field.h"
#include "content/InlineElement.h"

namespace OutputKelo::Impl {

// The name a refused result is reported under.
inline constexpr const char *ResultName = "Field.Text";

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
    // The result is RTF, written as it is given; it must stay inside the
    // result's group.
    void Text(const std::string &value) override {
        CheckNotEmitted();
        ValidateRawRtf(value, ResultName);
        mText = value;
    }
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
