/*
 * Checks, parses, rounds and formats numbers without regard to the user's locale. ParseNumber
 * reduces text to a plain form that std::from_chars accepts, and IsWholeNumber builds on it after
 * trying the "&" notations, which ParseNumber does not read. Finite numbers written by
 * FormatDouble can be read back by ParseNumber.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "Text.h"

namespace Kelo {

namespace {

// "&H1F", "&O17", "&17" (octal too) as the language reads them, with an
// optional type character "&" or "%": a whole number of at most 32 bits.
bool IsRadixNumber(const std::string &text) {
    // For "&H1F&" the last "&" is dropped, and the digits give 1 << 4 | 15 = 31.
    std::string t = Trim(text);
    if (t.size() < 2 || t[0] != '&')
        return false;
    std::size_t at = 1;
    unsigned bitsPerDigit = 3;
    if (UpperChar(t[at]) == 'H') {
        bitsPerDigit = 4;
        ++at;
    } else if (UpperChar(t[at]) == 'O') {
        ++at;
    }
    // The size test keeps at least one character for the digits: in "&H&" the last "&" stays and
    // is then refused as a digit.
    if (!t.empty() && (t.back() == '&' || t.back() == '%') && t.size() > at + 1)
        t.pop_back();
    if (at >= t.size())
        return false;
    std::uint64_t value = 0;
    for (; at < t.size(); ++at) {
        char c = UpperChar(t[at]);
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (bitsPerDigit == 4 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // Refuses 8 and 9 in octal.
        if (digit >= (1u << bitsPerDigit))
            return false;
        value = (value << bitsPerDigit) | digit;
        // Testing after each digit keeps value within 32 bits, so the next shift cannot overflow
        // 64.
        if (value > 0xFFFFFFFFu)
            return false;
    }
    return true;
}

} // namespace

// The value decides, not the spelling: "12.0" and "1e3" are whole, while "2.5" and "2147483648"
// are not.
bool IsWholeNumber(const std::string &text) {
    if (IsRadixNumber(text))
        return true;
    double value = 0;
    if (!ParseNumber(text, value))
        return false;
    double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return false;
    return rounded == value;
}

std::int32_t MaxLong(std::int32_t a, std::int32_t b) { return a < b ? b : a; }

// Follows the current floating-point rounding mode; in the default one 2.5 gives 2 and 3.5 gives
// 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::string GroupDigits(std::uintmax_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so earlier commas do not shift later positions: "1048576" becomes
    // "1048,576", then "1,048,576".
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::string FormatDouble(double value) {
    if (std::isnan(value))
        return "NaN";
    // The shortest form of a double fits easily in 64 characters, so the result needs no error
    // check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Whole numbers come out as "12", exponents as "1e+20"; both read back.
    return text;
}

// Leaves value untouched unless it returns true.
bool ParseNumber(const std::string &text, double &value) {
    std::string t = Trim(text);
    // Tabs count as blanks around a number too.
    while (!t.empty() && (t.front() == '\t'))
        t.erase(t.begin());
    while (!t.empty() && (t.back() == '\t'))
        t.pop_back();
    if (t.empty())
        return false;
    // Collects the text without its commas, which may stand anywhere between the first digit and
    // the dot: "1,234.5" becomes "1234.5".
    std::string digits;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        digits += t[i++];
    bool seenDigit = false, seenDot = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            digits += c;
            seenDot = true;
        } else if (c == ',' && !seenDot && seenDigit) {
            continue; // thousands separator
        } else {
            break;
        }
    }
    if (!seenDigit)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent += t[j++];
        std::size_t digitsStart = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            exponent += t[j++];
        // An exponent needs a digit, so "1e" and "1e+" are refused.
        if (j == digitsStart)
            return false;
        digits += exponent;
        i = j;
    }
    if (i != t.size())
        return false;
    const char *begin = digits.c_str();
    // std::from_chars takes a leading minus but not a plus.
    if (*begin == '+')
        ++begin;
    double parsed = 0;
    auto result = std::from_chars(begin, digits.c_str() + digits.size(), parsed);
    // A number out of range, such as "1e999", fails here.
    if (result.ec != std::errc() || result.ptr != digits.c_str() + digits.size())
        return false;
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace Kelo
