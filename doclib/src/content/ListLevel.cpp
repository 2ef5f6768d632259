#include "content/ListLevel.h"

#include "LibraryRoutines.h"
#include "content/FontFormat.h"

namespace OutputKelo {

ListLevel::~ListLevel() = default;

namespace Impl {

void ListLevel::Attach(std::uint8_t level) {
    mLevel = level;
    PartOf(mFontFormat);
    // The level's own number and a full stop.
    mFormat = "\\L" + std::to_string(level) + ".";
}

std::shared_ptr<OutputKelo::FontFormat> ListLevel::FontFormat() const { return mFontFormat; }

void ListLevel::StartAt(std::int32_t value) {
    CheckNotEmitted();
    mStartAt = NarrowToInteger(value);
}

} // namespace Impl
} // namespace OutputKelo
