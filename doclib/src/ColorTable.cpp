#include "ColorTable.h"

namespace OutputKelo::Impl {

std::int32_t ColorTable::ColorIndex(OleColor color) {
    auto found = mIndex.find(color);
    if (found != mIndex.end())
        return found->second;
    auto index = static_cast<std::int32_t>(mColors.size());
    mColors.push_back(color);
    mIndex.emplace(color, index);
    return index;
}

} // namespace OutputKelo::Impl
