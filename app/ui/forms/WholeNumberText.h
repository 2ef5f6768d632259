#pragma once

#include <cstdint>

#include <QString>

namespace Sorvane {

// What a number box held.
enum class WholeNumberRead {
    Number,    // value holds it
    NotNumber, // empty, or not a number
    Overflow,  // a number beyond 32 bits
};

// Reads the number in a text box as the user's locale writes it, or in the
// "." form that files use; a fraction is rounded to the nearest whole
// number, a half to the even neighbour.
WholeNumberRead ReadWholeNumber(const QString &text, std::int32_t &value);

} // namespace Sorvane
