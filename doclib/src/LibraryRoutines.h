#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The library's small routines: range checks, free file names and unit
// conversions. Escaping plain text belongs to the writer core (RtfWriter.h).
namespace OutputKelo::Impl {

std::int32_t MinLong(std::int32_t a, std::int32_t b);
// True when value lies between a and b inclusive, the bounds in either order.
bool InRange(std::int32_t value, std::int32_t a, std::int32_t b);
// Raises okErrPropertyOutOfRange with name as %1 when value is outside low..high.
void ValidateRange(std::int32_t value, std::int32_t low, std::int32_t high,
                   const std::string &name);

// What a size must be for a reader to lay it out: a width or a font size
// more than nothing; a height or a line where nothing means "as the content
// needs" or "none", at least nothing.
struct SizeRule {
    enum Floor { AboveZero, Zero } Least;
    const char *Name;
};
// Raises okErrPropertyOutOfRange with the rule's name as %1 unless the size,
// as the file holds it (whole twips, half points), reaches the rule's floor.
void ValidateSize(double written, SizeRule rule);

// Raises okErrPropertyOutOfRange with name as %1 unless the RTF text stays
// inside the group it is written into: it closes no group it did not open,
// leaves none open, ends in no backslash that waits for a character, has two
// hexadecimal digits after every \', and holds no \bin, which would make a
// reader take the bytes after it as data. Escaped braces and backslashes
// (\{, \}, \\) are text.
void ValidateRawRtf(std::string_view text, const std::string &name);
// Whether the text, with or without its backslash, is one control word
// (lower-case letters and an optional signed number; \uN may carry its one
// fallback character) or one control symbol (\~, \-, \_, \|, \:, an
// escaped brace or backslash, or \' and two hexadecimal digits). \bin is
// none: it would take the text after it as data.
bool IsControlWordOrSymbol(std::string_view text);

// The first path folder/prefix<n>extension, n = 1, 2, ..., that does not exist
// yet; a dot is put before the extension when it lacks one and one trailing
// separator of the folder is dropped. The file is not created.
std::string UniqueFileName(const std::string &folder, const std::string &prefix,
                           const std::string &extension);

// A byte as an RTF character: "\'" and two upper-case hexadecimal digits.
std::string HexCharacter(std::uint8_t value);

double TwipsToInches(std::int32_t twips);
std::int32_t InchesToHimetric(double inches);
std::int32_t TwipsToHimetric(std::int32_t twips);
std::int32_t HimetricToPixels(std::int32_t himetric);

// Whole numbers from Doubles: nearest, halves to the even neighbour; a result
// beyond the type's range raises the overflow error 6. A value within a few
// units of its last bit of a whole number or a half counts as that number, so
// a decimal value gives what it means (0.35 inch is 504 twips).
std::int32_t RoundToLong(double value);
std::int16_t RoundToInteger(double value);
// A whole number kept in 16 bits; beyond the range, the overflow error 6.
std::int16_t NarrowToInteger(std::int64_t value);
// The largest whole number not above the value (the writers' rounding down),
// the value settled as above (4.35 points are 87 twentieths); beyond the
// 32-bit range, the overflow error 6.
std::int32_t RoundDown(double value);

} // namespace OutputKelo::Impl
