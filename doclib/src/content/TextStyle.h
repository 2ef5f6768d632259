#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/TextStyle.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Background;
class FontFormat;
class TextBorder;

// A named character style with its border, character format and shading,
// created with it. Its owner is the document; it is frozen with the
// document's tables.
class TextStyle final : public Content<OutputKelo::TextStyle> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextStyle; }

    // Takes the name and the style's number, then creates the parts.
    void Attach(const std::string &name, std::int32_t number);

    void BasedOn(const std::string &value) override;
    std::string BasedOn() const override { return mBasedOn; }
    std::shared_ptr<OutputKelo::TextBorder> Border() const override;
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() const override;
    std::string Name() const override { return mName; }
    std::shared_ptr<OutputKelo::Background> Background() const override;

    // The style's number among the text styles, from 0; the file numbers
    // text styles after the paragraph styles.
    std::int32_t StyleNumber() const { return mStyleNumber; }
    // Takes the background, border and character format of source.
    void CopyFrom(const TextStyle &source);

    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::TextBorder &BorderPart() const { return *mBorder; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }

private:
    void CheckNotEmitted() const override { CheckDocumentNotEmitted(); }

    std::int32_t mStyleNumber = 0;
    std::string mName;
    std::string mBasedOn;
    std::shared_ptr<Impl::TextBorder> mBorder;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::Background> mBackground;
};

} // namespace OutputKelo::Impl
