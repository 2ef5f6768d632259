#pragma once

#include <memory>
#include <string>

#include "Document.h"
#include "content/Background.h"
#include "content/Element.h"
#include "content/FontFormat.h"
#include "content/Paragraph.h"
#include "content/TextBorder.h"
#include "content/TextStyles.h"

namespace OutputKelo::Impl {

// An element written whole inside a paragraph with a character format,
// shading and border of its own (a text run, a field). Each part is created
// on its first read; the writers use a part only where it exists.
template <class Public> class InlineElement : public Element<Public> {
public:
    bool Emitted() const override { return this->IsEmitted(); }
    std::shared_ptr<OutputKelo::Background> Background() override {
        return this->PartOf(mBackground);
    }
    std::shared_ptr<OutputKelo::TextBorder> Border() override { return this->PartOf(mBorder); }
    // The format starts equal to the paragraph's, when the paragraph has one,
    // so that only what the client changes afterwards is written.
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() override {
        if (!mFontFormat) {
            this->PartOf(mFontFormat);
            auto paragraph = std::static_pointer_cast<Impl::Paragraph>(this->mParent.Object());
            if (paragraph && paragraph->HasFontFormat())
                mFontFormat->CopyFrom(&paragraph->FontFormatPart());
        }
        return mFontFormat;
    }

    // Applies a text style by value: its border, shading and character format
    // are copied into the element's own parts (the format made first as a
    // copy of the paragraph's, which the style's then replaces whole).
    void StyleName(const std::string &value) override {
        this->CheckNotEmitted();
        ApplyStyleByName(this->Doc().TextStyleTable(), value, mStyleName,
                         [this](const TextStyle &style) {
                             this->PartOf(mBorder)->CopyFrom(&style.BorderPart());
                             this->PartOf(mBackground)->CopyFrom(&style.BackgroundPart());
                             FontFormat();
                             mFontFormat->CopyFrom(&style.FontFormatPart());
                         });
    }
    std::string StyleName() const override { return mStyleName; }

    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorder() const { return mBorder != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::TextBorder &BorderPart() const { return *mBorder; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    // The paragraph, which must still exist.
    Impl::Paragraph &OwnerParagraph() const {
        return static_cast<Impl::Paragraph &>(*this->mParent.Required());
    }

private:
    std::string mStyleName;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::TextBorder> mBorder;
    std::shared_ptr<Impl::Background> mBackground;
};

} // namespace OutputKelo::Impl
