#include "LibraryRoutines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sys/stat.h>

#include "LibraryErrors.h"
#include "Numbers.h"
#include "Paths.h"

namespace OutputKelo::Impl {

namespace {

// The width of one screen pixel in twips (96 pixels to the inch).
constexpr float ScreenTwipsPerPixel = 15.0f;

bool EntryExists(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A Double that stands for a decimal value carries an error in its last bits:
// 2.05 * 240 gives 491.99999999999994. A value that close to a whole number or
// a half is taken as that number, so that rounding gives what was meant.
double Settled(double value) {
    double halves = std::nearbyint(value * 2) / 2;
    double tolerance = 1e-12 * std::max(1.0, std::fabs(value));
    return std::fabs(value - halves) <= tolerance ? halves : value;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsWordLetter(char c) { return c >= 'a' && c <= 'z'; }

// The letters of the word that makes a reader skip raw bytes.
bool IsBinaryWord(std::string_view letters) { return letters == "bin"; }

} // namespace

void ValidateRawRtf(std::string_view text, const std::string &name) {
    auto refuse = [&name] { RaiseLibraryError(okErrPropertyOutOfRange, {name}); };
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            // A backslash takes what follows along: a whole word, or the
            // symbol it makes; \' takes two hexadecimal digits, and a reader
            // would take the next characters, or the closing brace, for them.
            if (++i == text.size())
                refuse();
            if (text[i] == '\'') {
                if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))
                    refuse();
                i += 2;
                continue;
            }
            std::size_t letters = i;
            while (letters < text.size() && IsWordLetter(text[letters]))
                ++letters;
            // \bin makes a reader take the bytes after it as data, the
            // closing braces of the file included.
            if (IsBinaryWord(text.substr(i, letters - i)))
                refuse();
            if (letters > i)
                i = letters - 1;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0)
                refuse();
            --depth;
        }
    }
    if (depth != 0)
        refuse();
}

bool IsControlWordOrSymbol(std::string_view text) {
    if (!text.empty() && text.front() == '\\')
        text.remove_prefix(1);
    if (text.size() == 1)
        return std::string_view("~-_|:{}\\").find(text.front()) != std::string_view::npos;
    if (text.size() == 3 && text.front() == '\'')
        return IsHexDigit(text[1]) && IsHexDigit(text[2]);
    std::size_t i = 0;
    while (i < text.size() && IsWordLetter(text[i]))
        ++i;
    std::size_t letters = i;
    if (letters == 0 || IsBinaryWord(text.substr(0, letters)))
        return false;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    bool number = i > digitsFrom;
    if (!number && i > letters)
        return false; // a sign without digits
    if (i == text.size())
        return true;
    // A Unicode character's fallback: one printable character that is neither
    // a brace nor a backslash.
    char fallback = text[i];
    return i + 1 == text.size() && letters == 1 && text.front() == 'u' && number &&
           fallback > ' ' && fallback < 0x7F && fallback != '{' && fallback != '}' &&
           fallback != '\\';
}

std::int32_t MinLong(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

bool InRange(std::int32_t value, std::int32_t a, std::int32_t b) {
    return MinLong(a, b) <= value && value <= Kelo::MaxLong(a, b);
}

void ValidateRange(std::int32_t value, std::int32_t low, std::int32_t high,
                   const std::string &name) {
    if (!InRange(value, low, high))
        RaiseLibraryError(okErrPropertyOutOfRange, {name});
}

void ValidateSize(double written, SizeRule rule) {
    double least = rule.Least == SizeRule::AboveZero ? 1 : 0;
    if (!(std::floor(Settled(written)) >= least))
        RaiseLibraryError(okErrPropertyOutOfRange, {std::string(rule.Name)});
}

std::string UniqueFileName(const std::string &folder, const std::string &prefix,
                           const std::string &extension) {
    std::string ext = extension;
    if (ext.empty() || ext.front() != '.')
        ext.insert(ext.begin(), '.');
    std::string base = folder;
    if (!base.empty() && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
    return Kelo::FirstFreeName(base.empty() ? "/" : base, prefix, ext,
                               [](const std::string &name) { return !EntryExists(name); });
}

std::string HexCharacter(std::uint8_t value) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string text = "\\'";
    text += Digits[value >> 4];
    text += Digits[value & 0x0F];
    return text;
}

double TwipsToInches(std::int32_t twips) { return twips / 1440.0; }

std::int32_t InchesToHimetric(double inches) { return RoundToLong(inches * 2540); }

std::int32_t TwipsToHimetric(std::int32_t twips) { return InchesToHimetric(TwipsToInches(twips)); }

std::int32_t HimetricToPixels(std::int32_t himetric) {
    double pixels = himetric / 2540.0 * 1440.0 / static_cast<double>(ScreenTwipsPerPixel);
    return static_cast<std::int32_t>(std::floor(pixels));
}

std::int32_t RoundToLong(double value) {
    double rounded = Kelo::RoundHalfEven(Settled(value));
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    return static_cast<std::int32_t>(rounded);
}

std::int16_t RoundToInteger(double value) {
    double rounded = Kelo::RoundHalfEven(Settled(value));
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    return static_cast<std::int16_t>(rounded);
}

std::int16_t NarrowToInteger(std::int64_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    return static_cast<std::int16_t>(value);
}

std::int32_t RoundDown(double value) {
    // Most values the writers round are whole already (0, 240, a size of
    // 24 half points): they need neither settling nor flooring.
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        auto whole = static_cast<std::int32_t>(value);
        if (static_cast<double>(whole) == value)
            return whole;
    }
    double floored = std::floor(Settled(value));
    if (!(floored >= std::numeric_limits<std::int32_t>::min() &&
          floored <= std::numeric_limits<std::int32_t>::max()))
        RaiseLibraryRuntimeError(Kelo::errOverflow);
    return static_cast<std::int32_t>(floored);
}

} // namespace OutputKelo::Impl
