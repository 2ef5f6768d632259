#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Small lexical routines over Visual Basic source text, shared by the reader,
// the classifier and the passes. Text is bytes; a blank is the space character.
namespace Sorvane {

// Text with each CR LF replaced by the given text.
std::string ReplaceLineBreaks(const std::string &text, const std::string &with);
// The same, appended to out.
void AppendReplacingLineBreaks(std::string &out, std::string_view text, std::string_view with);
// Text without leading / trailing blanks (spaces only).
std::string TrimLeft(const std::string &text);
std::string TrimRight(const std::string &text);
bool IsBlank(const std::string &text);
// The first three words of a text, parted by blanks, CR and LF; a word that
// is not there is empty.
std::array<std::string_view, 3> FirstWords(std::string_view text);
// True when both texts hold the same characters, the letters a to z matched
// without regard to case (as Kelo::EqualsNoCase), without copying either.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x == y)
            continue;
        // Only a pair of the same ASCII letter in different cases may differ.
        if ((x ^ y) != 0x20)
            return false;
        char upper = static_cast<char>(x & ~0x20);
        if (upper < 'A' || upper > 'Z')
            return false;
    }
    return true;
}

// A letter as names may hold it: a to z in either case, or a letter of the
// Windows-1252 code page.
// Inline: the scans over code ask for every character.
inline bool IsLetter(char c) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
        return true;
    // Windows-1252 letters: S/Z/OE with caron or ligature, Y diaeresis, and
    // 0xC0-0xFF except the multiplication and division signs.
    switch (byte) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
        return true;
    default:
        return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
    }
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A character that may stand inside a name: a letter, a digit or "_".
inline bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// True when the text between two "#" marks is a date or time literal as the
// language writes it: "1/2/2000", "2000-01-02", "10:30:00 AM", "1/2/2000 10:30",
// "Jan 2, 2000". Decided by the language's grammar alone, never by the locale.
bool IsDateLiteral(std::string_view text);

} // namespace Sorvane
