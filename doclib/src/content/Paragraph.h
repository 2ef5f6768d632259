#pragma once

#include <memory>
#include <string>

#include "OutputKelo/Paragraph.h"
#include "content/Element.h"

namespace OutputKelo::Impl {

class Background;
class Bookmark;
class Field;
class FontFormat;
class Frame;
class Footnote;
class ParagraphBorders;
class ParagraphFormat;
class ParagraphStyle;
class Shape;
class TabStops;
class TextItem;

// One paragraph: its start (the formatting) is written at its first child, or
// when it finishes empty; its children follow in the order they were added.
// The paragraph mark that closes it comes with the next paragraph.
class Paragraph final : public Element<OutputKelo::Paragraph> {
public:
    ObjectKind Kind() const override { return ObjectKind::Paragraph; }

    std::shared_ptr<OutputKelo::Bookmark> CurrentBookmark() const override;
    std::shared_ptr<OutputKelo::Field> CurrentField() const override;
    std::shared_ptr<OutputKelo::Footnote> CurrentFootnote() const override;
    std::shared_ptr<OutputKelo::Shape> CurrentShape() const override;
    std::shared_ptr<OutputKelo::TextItem> CurrentTextItem() const override;
    bool Emitted() const override { return IsEmitted(); }
    bool Finished() const override { return IsFinished(); }
    std::shared_ptr<OutputKelo::Background> Background() override;
    std::shared_ptr<OutputKelo::ParagraphBorders> Borders() override;
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() override;
    std::shared_ptr<OutputKelo::ParagraphFormat> Format() const override;
    std::shared_ptr<OutputKelo::Frame> Frame() override;
    std::shared_ptr<OutputKelo::Bookmark> AddBookmark(const std::string &name,
                                                      bool isStart) override;
    std::shared_ptr<OutputKelo::Field> AddField(const std::string &code,
                                                const std::string &text) override;
    std::shared_ptr<OutputKelo::Footnote> AddFootnote(bool isEndnote) override;
    std::shared_ptr<OutputKelo::Shape> AddShape(okShapeKind kind) override;
    std::shared_ptr<OutputKelo::TextItem> AddTextItem(const std::string &text, bool raw) override;
    void StyleName(const std::string &value) override;
    std::string StyleName() const override { return mStyleName; }
    std::shared_ptr<OutputKelo::TabStops> TabStops() override;

    // The optional parts, for the writers and the tests: they exist once
    // they were read.
    bool HasBackground() const { return mBackground != nullptr; }
    bool HasBorders() const { return mBorders != nullptr; }
    bool HasFontFormat() const { return mFontFormat != nullptr; }
    bool HasFrame() const { return mFrame != nullptr; }
    bool HasTabStops() const { return mTabStops != nullptr; }
    Impl::Frame &FramePart() const { return *mFrame; }
    // Whether the paragraph has a part of its own (its format included):
    // without one it is written as its style, or the document's defaults,
    // make it.
    bool HasOwnFormatting() const {
        return mFormat || mFontFormat || mTabStops || mBorders || mBackground || mFrame;
    }

    // The style the paragraph names, or nullptr.
    const Impl::ParagraphStyle *Style() const { return mStyle.get(); }
    // The formatting the paragraph is written with: a part of its own where
    // it has one, else its style's, else the document's default (nullptr for
    // borders and stops: none).
    const Impl::Background &EffectiveBackground() const;
    const Impl::ParagraphBorders *EffectiveBorders() const;
    const Impl::FontFormat &EffectiveFontFormat() const;
    const Impl::ParagraphFormat &EffectiveFormat() const;
    const Impl::TabStops *EffectiveTabStops() const;

    // Whether nothing but its owner holds the paragraph, nor anything it
    // made (a part, a child, or one of its earlier children): once
    // finished, it may take up the next paragraph of its owner.
    static bool Released(const std::shared_ptr<Paragraph> &paragraph);
    // A released paragraph starts again as one made anew; its last run, if
    // released too, waits to take up the first run of the new paragraph.
    void Renew();

private:
    // Notes a current child about to be replaced while someone else holds
    // it: it outlives its place here, so the paragraph is never taken up.
    template <class Child> void NoteReplaced(const std::shared_ptr<Child> &child) {
        if (child && child.use_count() > 1)
            mChildOutlived = true;
    }

    // Whether the paragraph lies in a shape's text, at any depth.
    bool InShapeText() const;

    void WriteStart() override;
    void FinishChildren() override;
    // A part of the paragraph's own, made on first read from its style's
    // part of that kind when it names one: a style is referenced until the
    // client changes what it gave.
    template <class Part, class StylePart>
    std::shared_ptr<Part> OwnPart(std::shared_ptr<Part> &slot, StylePart stylePart);
    // The paragraph's own format, made on first read as OwnPart does.
    Impl::ParagraphFormat &OwnFormat() const;

    std::string mStyleName;
    std::shared_ptr<const Impl::ParagraphStyle> mStyle;
    mutable std::shared_ptr<Impl::ParagraphFormat> mFormat;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::TabStops> mTabStops;
    std::shared_ptr<Impl::ParagraphBorders> mBorders;
    std::shared_ptr<Impl::Background> mBackground;
    std::shared_ptr<Impl::Frame> mFrame;
    std::shared_ptr<Impl::TextItem> mCurrentTextItem;
    std::shared_ptr<Impl::Bookmark> mCurrentBookmark;
    std::shared_ptr<Impl::Footnote> mCurrentFootnote;
    std::shared_ptr<Impl::Field> mCurrentField;
    std::shared_ptr<Impl::Shape> mCurrentShape;
    // A released run and the format kept from before the paragraph was
    // renewed.
    std::shared_ptr<Impl::TextItem> mSpareTextItem;
    mutable std::shared_ptr<Impl::ParagraphFormat> mSpareFormat;
    bool mChildOutlived = false;
};

} // namespace OutputKelo::Impl
