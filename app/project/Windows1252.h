#pragma once

#include <string>
#include <string_view>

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
// Source bytes as UTF-8 text, byte by byte: every byte is one character of
// the code page, whatever the bytes look like (C3 A9 is two characters, not
// one). For source text, where a run of bytes may happen to be valid UTF-8.
std::string DecodeWindows1252(std::string_view bytes);
// Appends one character as UTF-8.
void AppendUtf8(std::string &out, char32_t code);

} // namespace Kelo
