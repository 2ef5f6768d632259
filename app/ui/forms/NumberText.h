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

// A number as the user's locale writes it, without grouping or trailing
// zeros.
QString NumberText(double value);
// Reads a number typed in the user's form or in the "." form that files and
// other machines use. False for anything else, empty text included.
bool ReadNumber(const QString &text, double &value);

} // namespace Sorvane
