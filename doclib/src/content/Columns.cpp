/*
 * Switches a section's columns between an automatic count and a list of explicit columns. Add
 * appends to the list, which by itself ends the automatic layout; Auto and Clear empty the list
 * and so bring it back. Each change asks the guard first.
 */
#include "content/Columns.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Column.h"

namespace OutputKelo {

Columns::~Columns() = default;

namespace Impl {

// The 0 to 255 test comes before the layout test, so 256 raises overflow even in an automatic
// layout, where 0 to 255 give nullptr. With two explicit columns, 2 returns the second, while 0
// and 3 raise the subscript error.
std::shared_ptr<OutputKelo::Column> Columns::Items(std::int32_t index) const {
    if (index < 0 || index > 255)
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    if (IsAuto())
        return nullptr;
    if (index < 1 || static_cast<std::size_t>(index) > mExplicit.size())
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return mExplicit[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<OutputKelo::Column> Columns::Add(double width, double spacing) {
    CheckNotEmitted();
    auto number = static_cast<std::int32_t>(mExplicit.size()) + 1;
    const Impl::Document &document = Doc();
    std::int16_t widthTwips = document.ToTwips16(width);
    ValidateSize(widthTwips, {SizeRule::AboveZero, "Columns.Add.Width"});
    std::int16_t spacingTwips = document.ToTwips16(spacing);
    // The column belongs to the section, as the columns themselves do.
    auto column = CreateBound<Impl::Column>(mDocument.Required(), mParent.Required(), widthTwips,
                                            spacingTwips, number);
    mExplicit.push_back(column);
    return column;
}

void Columns::Auto(std::int32_t count, double spacing) {
    CheckNotEmitted();
    // Converted first: a spacing out of range leaves the layout as it was.
    std::int16_t spacingTwips = Doc().ToTwips16(spacing);
    // Must precede the two stores, since Clear resets both the count and the spacing.
    Clear();
    mAutoCount = count;
    mSpacing = spacingTwips;
}

void Columns::Clear() {
    CheckNotEmitted();
    mExplicit.clear();
    mAutoCount = 0;
    mSpacing = 360;
}

std::int32_t Columns::Count() const {
    return IsAuto() ? mAutoCount : static_cast<std::int32_t>(mExplicit.size());
}

} // namespace Impl
} // namespace OutputKelo
