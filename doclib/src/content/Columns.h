/*
 * Holds a section's column layout as either an automatic count with one spacing or a list of
 * explicit columns. No separate mode is stored: the list being empty is what makes the layout
 * automatic. The line-between flag applies to both and survives Clear.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OutputKelo/Columns.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Column;

// A section's column layout: automatic while no explicit column exists.
class Columns final : public Content<OutputKelo::Columns> {
public:
    ObjectKind Kind() const override { return ObjectKind::Columns; }

    // Clear runs the owner guard, so the links must be bound first, as CreateBound does.
    void Attach() { Clear(); }

    std::shared_ptr<OutputKelo::Column> Items(std::int32_t index) const override;
    std::shared_ptr<OutputKelo::Column> Add(double width, double spacing) override;
    void Auto(std::int32_t count, double spacing) override;
    void Clear() override;
    std::int32_t Count() const override;
    void LineBetween(bool value) override { Set(mLineBetween, value); }
    bool LineBetween() const override { return mLineBetween; }
    void Spacing(double value) override { SetLength(mSpacing, value); }
    double Spacing() const override { return GetLength(mSpacing); }

    // An automatic count stored earlier stays in mAutoCount after Add, but Count ignores it.
    bool IsAuto() const { return mExplicit.empty(); }
    const std::vector<std::shared_ptr<Impl::Column>> &Explicit() const { return mExplicit; }

private:
    void CheckNotEmitted() const override { CheckOwnerNotEmitted(); }

    std::vector<std::shared_ptr<Impl::Column>> mExplicit;
    std::int32_t mAutoCount = 0;
    bool mLineBetween = false;
    std::int16_t mSpacing = 360;
};

} // namespace OutputKelo::Impl
