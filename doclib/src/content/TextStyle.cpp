/*
 * Builds a character style with its three format parts and fills them from a base style or another
 * style.
 */
#include "content/TextStyle.h"

#include "Document.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/TextBorder.h"
#include "content/TextStyles.h"

namespace OutputKelo {

TextStyle::~TextStyle() = default;

namespace Impl {

void TextStyle::Attach(const std::string &name, std::int32_t number) {
    mName = name;
    mStyleNumber = number;
    // The parts are made at once because the const getters cannot create them and CopyFrom
    // dereferences them untested.
    PartOf(mBorder);
    PartOf(mFontFormat);
    PartOf(mBackground);
}

std::shared_ptr<OutputKelo::TextBorder> TextStyle::Border() const { return mBorder; }

std::shared_ptr<OutputKelo::FontFormat> TextStyle::FontFormat() const { return mFontFormat; }

std::shared_ptr<OutputKelo::Background> TextStyle::Background() const { return mBackground; }

void TextStyle::BasedOn(const std::string &value) {
    // Checked first, so a frozen style is refused before the base style touches its parts.
    CheckNotEmitted();
    ApplyBaseStyle(Doc().TextStyleTable(), value, mBasedOn, *this);
}

void TextStyle::CopyFrom(const TextStyle &source) {
    mBackground->CopyFrom(source.mBackground.get());
    mBorder->CopyFrom(source.mBorder.get());
    mFontFormat->CopyFrom(source.mFontFormat.get());
}

} // namespace Impl
} // namespace OutputKelo
