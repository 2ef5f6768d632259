/*
 * Converts between Windows-1252 bytes and Unicode characters, and whole byte strings to UTF-8. One
 * table serves both directions: Windows1252Char indexes it and Windows1252Byte searches it, so a
 * changed entry changes both.
 */
#include "Windows1252.h"

#include <array>
#include <cstddef>

namespace Kelo {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t Windows1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

// Leaves byte untouched when it returns false, as for U+0080, which is neither in the direct
// ranges nor in the table.
bool Windows1252Byte(char32_t c, unsigned char &byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Windows1252ToText(const std::string &bytes) {
    std::string out;
    // Room for two bytes per character; the string grows if many need three.
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        // The code page's characters all lie below U+10000.
        const char32_t code = Windows1252Char(static_cast<unsigned char>(byte));
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes: 0x80 is U+20AC and becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

} // namespace Kelo
