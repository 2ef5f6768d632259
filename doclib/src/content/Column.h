#pragma once

#include <cstdint>
#include <memory>

#include "OutputKelo/Column.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// One explicit column; its owner is the section.
class Column final : public Content<OutputKelo::Column> {
public:
    ObjectKind Kind() const override { return ObjectKind::Column; }

    void Attach(const std::shared_ptr<Impl::Document> &document,
                const std::shared_ptr<ContentObject> &section, std::int16_t width,
                std::int16_t spacing, std::int32_t number);

    void Spacing(double value) override;
    double Spacing() const override;
    void Width(double value) override;
    double Width() const override;

    // The column's 1-based position in the layout.
    std::int32_t Number() const { return mNumber; }

private:
    void CheckNotEmitted() const;

    std::int16_t mWidth = 0;
    std::int16_t mSpacing = 0;
    std::int32_t mNumber = 0;
};

} // namespace OutputKelo::Impl
