#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

// The document's colours in the order of first use; a colour's index is the
// number of colours registered before it.
class ColorTable {
public:
    // The colour's index, registering it when it is new.
    std::int32_t ColorIndex(OleColor color);
    const std::vector<OleColor> &Colors() const { return mColors; }

private:
    std::vector<OleColor> mColors;
    std::unordered_map<OleColor, std::int32_t> mIndex;
};

} // namespace OutputKelo::Impl
