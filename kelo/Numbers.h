#pragma once

#include <cstdint>
#include <string>

// Numbers and numbers as text.
namespace Kelo {

// Numbers.
bool IsWholeNumber(const std::string &text);
std::int32_t MaxLong(std::int32_t a, std::int32_t b);
// Round to nearest, halves to even.
double RoundHalfEven(double value);

// Numbers as text in the "C" locale (shortest form that reads back exactly).
std::string FormatDouble(double value);
// A count for a message, its digits in groups of three: "1,048,576".
std::string GroupDigits(std::uintmax_t number);
// Parses numeric text ("C" locale: blanks around, sign, digits, ".", thousands
// ",", exponent). False when the text is not numeric.
bool ParseNumber(const std::string &text, double &value);

} // namespace Kelo
