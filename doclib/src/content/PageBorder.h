#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/PageBorder.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The line along one side of a section's pages; its owner is the section.
class PageBorder final : public Content<OutputKelo::PageBorder> {
public:
    ObjectKind Kind() const override { return ObjectKind::PageBorder; }

    void Attach(const std::shared_ptr<Impl::Document> &document,
                const std::shared_ptr<ContentObject> &section, okPageBorder side);

    void Color(OleColor value) override;
    OleColor Color() const override { return mColor; }
    void Spacing(double value) override;
    double Spacing() const override;
    void Style(okBorderStyle value) override;
    okBorderStyle Style() const override { return mStyle; }
    void Width(double value) override;
    double Width() const override { return mWidth; }

    okPageBorder Side() const { return mSide; }

private:
    void CheckNotEmitted() const;

    okPageBorder mSide = okPgBorderTop;
    okBorderStyle mStyle = okBSNone;
    std::int16_t mWidth = 1;
    OleColor mColor = 0;
    std::int16_t mSpacing = 360;
};

} // namespace OutputKelo::Impl
