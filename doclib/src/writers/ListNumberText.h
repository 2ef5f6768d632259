#pragma once

#include <cstdint>
#include <string>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

// A list number as a level of that style shows it: digits, letters (27 is
// AA, as the letters repeat), Roman numerals up to 3999, English words, or
// nothing for a bullet. A number that a style cannot show (zero or below,
// or too large for Roman numerals) is shown in digits.
std::string ListNumberText(std::int32_t value, okListNumberStyle style);

} // namespace OutputKelo::Impl
