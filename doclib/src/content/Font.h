#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/Font.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One entry of the font table; its owner is the document.
class Font final : public Content<OutputKelo::Font> {
public:
    ObjectKind Kind() const override { return ObjectKind::Font; }

    void Attach(const std::string &name, std::int32_t number) {
        mName = name;
        mFontNumber = number;
    }

    std::string AltName() const override { return mAltName; }
    void AltName(const std::string &value) override { Set(mAltName, value); }
    void Family(okFontFamily value) override { SetEnum(mFamily, value, okTech, "Font.Family"); }
    okFontFamily Family() const override { return mFamily; }
    std::string Name() const override { return mName; }

    // The entry's number in the written font table.
    std::int32_t FontNumber() const { return mFontNumber; }

private:
    void CheckNotEmitted() const override { CheckDocumentNotEmitted(); }

    std::int32_t mFontNumber = 0;
    okFontFamily mFamily = okNil;
    std::string mName;
    std::string mAltName;
};

} // namespace OutputKelo::Impl
