#pragma once

#include <memory>
#include <string>

#include "OutputKelo/TextItem.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Background;
class FontFormat;
class Paragraph;
class TextBorder;

// A run of text: an RTF fragment with its own optional character format,
// shading and border, written whole.
class TextItem final : public Element<OutputKelo::TextItem> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextItem; }

    // Takes the text, escaped unless raw.
    void Attach(const std::string &text, bool raw);

    bool Emitted() const override { return IsEmitted(); }
    void AddSpecial(const std::string &special) override;
    void AddText(const std::string &value) override;
    std::shared_ptr<OutputKelo::Background> Background() override;
    std::shared_ptr<OutputKelo::TextBorder> Border() override;
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() override;
    void AddRawText(const std::string &value) override;
    std::string Text() const override { return mText; }
    void StyleName(const std::string &value) override;
    std::string StyleName() const override { return mStyleName; }

    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorder() const { return mBorder != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::TextBorder &BorderPart() const { return *mBorder; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    // The paragraph, which must still exist.
    Impl::Paragraph &OwnerParagraph() const;
    const std::string &Fragment() const { return mText; }

private:
    void WriteStart() override;

    std::string mText;
    std::string mStyleName;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::TextBorder> mBorder;
    std::shared_ptr<Impl::Background> mBackground;
};

} // namespace OutputKelo::Impl
