#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace OutputKelo::Impl {

// The RTF word of an enumerated value from a table in the enumeration's order
// (its first member first); a value outside the enumeration gives fallback.
template <std::size_t N>
std::string_view WordOf(const std::array<std::string_view, N> &words, std::int32_t value,
                        std::string_view fallback) {
    if (value < 1 || static_cast<std::size_t>(value) > N)
        return fallback;
    return words[static_cast<std::size_t>(value - 1)];
}

} // namespace OutputKelo::Impl
