#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/ParagraphStyle.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Background;
class FontFormat;
class ParagraphBorders;
class ParagraphFormat;
class TabStops;

// A named paragraph style with its own full set of formatting parts, created
// with it. Its owner is the document; it is frozen with the document's
// tables.
class ParagraphStyle final : public Content<OutputKelo::ParagraphStyle> {
public:
    ObjectKind Kind() const override { return ObjectKind::ParagraphStyle; }

    // Takes the name and the style's number, then creates the parts.
    void Attach(const std::string &name, std::int32_t number);

    void BasedOn(const std::string &value) override;
    std::string BasedOn() const override { return mBasedOn; }
    std::shared_ptr<OutputKelo::ParagraphBorders> Borders() const override;
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() const override;
    std::string Name() const override { return mName; }
    void NextStyle(const std::string &value) override;
    std::string NextStyle() const override { return mNextStyle; }
    std::shared_ptr<OutputKelo::Background> Background() const override;
    std::shared_ptr<OutputKelo::ParagraphFormat> Format() const override;
    std::shared_ptr<OutputKelo::TabStops> TabStops() const override;

    // The style's number in the style sheet: the count of paragraph styles
    // before it.
    std::int32_t StyleNumber() const { return mStyleNumber; }
    // Takes every formatting part of source, each through the part's own copy.
    void CopyFrom(const ParagraphStyle &source);

    Impl::Background &BackgroundPart() const { return *mBackground; }
    Impl::ParagraphBorders &BordersPart() const { return *mBorders; }
    Impl::TabStops &TabStopsPart() const { return *mTabStops; }
    Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }
    Impl::ParagraphFormat &FormatPart() const { return *mFormat; }

private:
    void CheckNotEmitted() const override { CheckDocumentNotEmitted(); }

    std::int32_t mStyleNumber = 0;
    std::string mName;
    std::string mNextStyle;
    std::string mBasedOn;
    std::shared_ptr<Impl::TabStops> mTabStops;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
    std::shared_ptr<Impl::Background> mBackground;
    std::shared_ptr<Impl::ParagraphBorders> mBorders;
    std::shared_ptr<Impl::ParagraphFormat> mFormat;
};

} // namespace OutputKelo::Impl
