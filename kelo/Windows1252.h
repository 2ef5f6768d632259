#pragma once

#include <string>

namespace Kelo {

// The Windows-1252 code page, the one table for the program and the library.
//
// The code page leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D without a character.
// They stand here for the control characters of the same number (U+0081,
// ...), both ways, as the system's own conversion does: every byte then has a
// character, and a name holding such a byte comes back unchanged.

// The character of a byte.
char32_t Windows1252Char(unsigned char byte);
// The byte of a character; false when the code page has none for it.
bool Windows1252Byte(char32_t c, unsigned char &byte);
// Bytes read as Windows-1252, byte by byte, as UTF-8 text: every byte gives
// its one character, whatever the bytes would also mean as UTF-8.
std::string Windows1252ToText(const std::string &bytes);

} // namespace Kelo
