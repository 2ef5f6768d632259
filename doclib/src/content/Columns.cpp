#include "content/Columns.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "content/Column.h"

namespace OutputKelo {

Columns::~Columns() = default;

namespace Impl {

void Columns::Attach(const std::shared_ptr<Impl::Document> &document,
                     const std::shared_ptr<ContentObject> &section) {
    BindLinks(document, section);
    Clear();
}

void Columns::CheckNotEmitted() const {
    if (mParent.Required()->IsEmitted())
        RaiseTargetEmitted("Section");
}

OutputKelo::Column *Columns::Items(std::int32_t index) const {
    if (index < 0 || index > 255)
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    if (IsAuto())
        return nullptr;
    if (index < 1 || static_cast<std::size_t>(index) > mExplicit.size())
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return mExplicit[static_cast<std::size_t>(index - 1)].get();
}

OutputKelo::Column *Columns::Add(double width, double spacing) {
    CheckNotEmitted();
    auto number = static_cast<std::int32_t>(mExplicit.size()) + 1;
    const Impl::Document &document = Doc();
    std::int16_t widthTwips = document.ToTwips16(width);
    std::int16_t spacingTwips = document.ToTwips16(spacing);
    auto column = std::make_shared<Impl::Column>();
    column->Attach(mDocument.Required(), mParent.Required(), widthTwips, spacingTwips, number);
    mExplicit.push_back(column);
    return column.get();
}

void Columns::Auto(std::int32_t count, double spacing) {
    CheckNotEmitted();
    // Converted first: a spacing out of range leaves the layout as it was.
    std::int16_t spacingTwips = Doc().ToTwips16(spacing);
    Clear();
    mAutoCount = count;
    mSpacing = spacingTwips;
}

void Columns::Clear() {
    CheckNotEmitted();
    mRemoved.insert(mRemoved.end(), mExplicit.begin(), mExplicit.end());
    mExplicit.clear();
    mAutoCount = 0;
    mSpacing = 360;
}

std::int32_t Columns::Count() const {
    return IsAuto() ? mAutoCount : static_cast<std::int32_t>(mExplicit.size());
}

void Columns::LineBetween(bool value) {
    CheckNotEmitted();
    mLineBetween = value;
}

void Columns::Spacing(double value) {
    CheckNotEmitted();
    mSpacing = Doc().ToTwips16(value);
}

double Columns::Spacing() const { return Doc().FromTwips(mSpacing); }

} // namespace Impl
} // namespace OutputKelo
