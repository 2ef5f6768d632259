/*
 * Builds a paragraph style from separate formatting parts and ties it to other styles by name.
 * Attach has to run first, since the accessors hand out the parts it makes and CopyFrom
 * dereferences them.
 */
#include "content/ParagraphStyle.h"

#include "Document.h"
#include "content/Background.h"
#include "content/FontFormat.h"
#include "content/ParagraphBorders.h"
#include "content/ParagraphFormat.h"
#include "content/ParagraphStyles.h"
#include "content/TabStops.h"

namespace OutputKelo {

ParagraphStyle::~ParagraphStyle() = default;

namespace Impl {

void ParagraphStyle::Attach(const std::string &name, std::int32_t number) {
    mName = name;
    mStyleNumber = number;
    PartOf(mTabStops);
    PartOf(mFontFormat);
    PartOf(mBackground);
    PartOf(mBorders);
    PartOf(mFormat);
}

// The part accessors are defined here because turning a pointer to a part into one to its
// interface needs the full class, which the header only declares ahead.
std::shared_ptr<OutputKelo::ParagraphBorders> ParagraphStyle::Borders() const { return mBorders; }

std::shared_ptr<OutputKelo::TabStops> ParagraphStyle::TabStops() const { return mTabStops; }

std::shared_ptr<OutputKelo::FontFormat> ParagraphStyle::FontFormat() const { return mFontFormat; }

std::shared_ptr<OutputKelo::Background> ParagraphStyle::Background() const { return mBackground; }

std::shared_ptr<OutputKelo::ParagraphFormat> ParagraphStyle::Format() const { return mFormat; }

void ParagraphStyle::BasedOn(const std::string &value) {
    CheckNotEmitted();
    ApplyBaseStyle(Doc().ParagraphStyleTable(), value, mBasedOn, *this);
}

void ParagraphStyle::NextStyle(const std::string &value) {
    CheckNotEmitted();
    // Keeps the name as the table spells it; an empty value clears the link without a lookup.
    mNextStyle = value.empty() ? std::string() : Doc().ParagraphStyleTable().Find(value).Name();
}

void ParagraphStyle::CopyFrom(const ParagraphStyle &source) {
    // Copies contents into the existing parts and shares no pointers, so later changes to one
    // style do not reach the other. The name, number and links stay as they are.
    mBackground->CopyFrom(source.mBackground.get());
    mBorders->CopyFrom(source.mBorders.get());
    mFontFormat->CopyFrom(source.mFontFormat.get());
    mFormat->CopyFrom(source.mFormat.get());
    mTabStops->CopyFrom(source.mTabStops.get());
}

} // namespace Impl
} // namespace OutputKelo
