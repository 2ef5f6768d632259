#pragma once

#include <memory>
#include <string>

#include "OutputKelo/TextItem.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Background;
class FontFormat;
class Paragraph;
class TextBorder;

// A run of text: an RTF fragment with its own optional character format,
// shading and border, written whole.
class TextItem final : public Content<OutputKelo::TextItem> {
public:
    ObjectKind Kind() const override { return ObjectKind::TextItem; }
    bool IsEmitted() const override { return mEmitted; }

    // Binds the run to its paragraph and takes the text, escaped unless raw.
    void Attach(const std::shared_ptr<Impl::Document> &document,
                const std::shared_ptr<Impl::Paragraph> &paragraph, const std::string &text,
                bool raw);
    // Writes the run, once.
    void Emit();

    bool Emitted() const override { return mEmitted; }
    void AddSpecial(const std::string &special) override;
    void AddText(const std::string &value) override;
    OutputKelo::Background *Background() override;
    OutputKelo::TextBorder *Border() override;
    OutputKelo::FontFormat *FontFormat() override;
    void AddRawText(const std::string &value) override;
    std::string Text() const override { return mText; }

    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorder() const { return mBorder != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::TextBorder &BorderPart() const { return *mBorder; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    Impl::Paragraph &OwnerParagraph() const;
    const std::string &Fragment() const { return mText; }

private:
    void CheckNotEmitted() const;

    bool mEmitted = false;
    std::string mText;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::TextBorder> mBorder;
    std::shared_ptr<Impl::Background> mBackground;
};

} // namespace OutputKelo::Impl
