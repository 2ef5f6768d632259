#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OutputKelo/Paragraph.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Background;
class FontFormat;
class ParagraphFormat;
class TextItem;

// One paragraph: its start (the formatting) is written at its first child, or
// when it finishes empty; its children follow in the order they were added.
// The paragraph mark that closes it comes with the next paragraph.
class Paragraph final : public Content<OutputKelo::Paragraph> {
public:
    ObjectKind Kind() const override { return ObjectKind::Paragraph; }
    bool IsEmitted() const override { return mEmitted; }

    void Attach(const std::shared_ptr<Impl::Document> &document,
                const std::shared_ptr<ContentObject> &container);
    void Emit();
    void Finish();

    OutputKelo::TextItem *CurrentTextItem() const override;
    bool Emitted() const override { return mEmitted; }
    bool Finished() const override { return mFinished; }
    OutputKelo::Background *Background() override;
    OutputKelo::FontFormat *FontFormat() override;
    OutputKelo::ParagraphFormat *Format() const override;
    OutputKelo::TextItem *AddTextItem(const std::string &text, bool raw) override;

    // The optional parts, for the writers: they exist once they were read.
    bool HasBackground() const { return mBackground != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    Impl::ParagraphFormat &FormatPart() const { return *mFormat; }

private:
    void AddStarted();
    void FinishChildren();

    bool mEmitted = false;
    bool mFinished = false;
    std::shared_ptr<Impl::ParagraphFormat> mFormat;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::Background> mBackground;
    std::shared_ptr<Impl::TextItem> mCurrentTextItem;
    // Every child, so that the client's handles stay valid.
    std::vector<std::shared_ptr<ContentObject>> mChildren;
};

} // namespace OutputKelo::Impl
