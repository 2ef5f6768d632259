#pragma once

#include <memory>
#include <string>

#include "Document.h"
#include "content/Background.h"
#include "content/Element.h"
#include "content/FontFormat.h"
#include "content/Paragraph.h"
#include "content/TextBorder.h"
#include "content/TextStyle.h"
#include "content/TextStyles.h"

namespace OutputKelo::Impl {

// An element written whole inside a paragraph with a character format,
// shading and border of its own (a text run, a field). Each part is created
// on its first read; the writers use a part only where it exists.
template <class Public> class InlineElement : public Element<Public> {
public:
    bool Emitted() const override { return this->IsEmitted(); }
    std::shared_ptr<OutputKelo::Background> Background() override {
        if (!mBackground) {
            this->PartOf(mBackground);
            if (mStyle)
                mBackground->CopyFrom(&mStyle->BackgroundPart());
        }
        return mBackground;
    }
    std::shared_ptr<OutputKelo::TextBorder> Border() override {
        if (!mBorder) {
            this->PartOf(mBorder);
            if (mStyle)
                mBorder->CopyFrom(&mStyle->BorderPart());
        }
        return mBorder;
    }
    // The format starts equal to the paragraph's, with what the client gave
    // the text style over it, so that only what differs is written.
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() override {
        if (!mFontFormat) {
            if (mSpareFontFormat) {
                mFontFormat = std::move(mSpareFontFormat);
                mFontFormat->Renew();
            } else {
                this->PartOf(mFontFormat);
            }
            auto paragraph = std::static_pointer_cast<Impl::Paragraph>(this->mParent.Object());
            if (paragraph)
                mFontFormat->CopyFrom(&paragraph->EffectiveFontFormat());
            if (mStyle)
                mFontFormat->Overlay(mStyle->FontFormatPart());
        }
        return mFontFormat;
    }

    // Applies a text style: parts the element already has take the style's
    // border and shading and the properties the client gave its format; the
    // others are read from the style when the element is written.
    void StyleName(const std::string &value) override {
        this->CheckNotEmitted();
        if (value.empty() && mStyle) {
            // The name goes; the formatting taken from the style stays.
            Background();
            Border();
            FontFormat();
        }
        ApplyStyleByName(this->Doc().TextStyleTable(), value, mStyleName,
                         [this](const TextStyle &style) {
                             if (mBorder)
                                 mBorder->CopyFrom(&style.BorderPart());
                             if (mBackground)
                                 mBackground->CopyFrom(&style.BackgroundPart());
                             if (mFontFormat)
                                 mFontFormat->Overlay(style.FontFormatPart());
                             mStyle = SharedFrom(&style);
                         });
        if (value.empty())
            mStyle.reset();
    }
    std::string StyleName() const override { return mStyleName; }
    // The style the element names, or nullptr.
    const Impl::TextStyle *Style() const { return mStyle.get(); }

    // The shading and border the element is written with: its own, else its
    // style's, else the document's default, which writes nothing.
    const Impl::Background &EffectiveBackground() const {
        if (mBackground)
            return *mBackground;
        return mStyle ? mStyle->BackgroundPart() : this->Doc().DefaultBackground();
    }
    const Impl::TextBorder &EffectiveBorder() const {
        if (mBorder)
            return *mBorder;
        return mStyle ? mStyle->BorderPart() : this->Doc().DefaultTextBorder();
    }

    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorder() const { return mBorder != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::TextBorder &BorderPart() const { return *mBorder; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    // Whether nothing but its owner holds the element, nor a client any of
    // its parts: once written, it may take up new content.
    template <class Element> static bool Released(const std::shared_ptr<Element> &element) {
        auto alone = [](const auto &part) { return !part || part.use_count() == 1; };
        return element && element.use_count() == 1 && element->IsFinished() &&
               alone(element->mFontFormat) && alone(element->mBorder) &&
               alone(element->mBackground);
    }
    // The paragraph, which must still exist.
    Impl::Paragraph &OwnerParagraph() const {
        return static_cast<Impl::Paragraph &>(*this->mParent.Required());
    }

protected:
    // Forgets the style and the parts, for an element that takes up new
    // content; its character format, held by nothing else, waits to be its
    // next one.
    void ForgetStyleAndParts() {
        mStyleName.clear();
        mStyle.reset();
        if (mFontFormat)
            mSpareFontFormat = std::move(mFontFormat);
        mBorder.reset();
        mBackground.reset();
    }

private:
    std::string mStyleName;
    std::shared_ptr<const Impl::TextStyle> mStyle;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::TextBorder> mBorder;
    std::shared_ptr<Impl::Background> mBackground;
    std::shared_ptr<Impl::FontFormat> mSpareFontFormat;
};

} // namespace OutputKelo::Impl
