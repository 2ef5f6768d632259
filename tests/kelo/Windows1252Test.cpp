/*
 * Checks the conversion between Windows-1252 bytes and Unicode characters in both directions, and
 * of whole byte strings into UTF-8. A full round trip covers the 256 bytes, and tables pin down
 * single characters and those without a byte.
 */
#include <gtest/gtest.h>

#include "Windows1252.h"

using namespace Kelo;

TEST(Windows1252, EveryByteHasACharacterThatComesBackAsTheByte) {
    for (int value = 0; value < 256; ++value) {
        auto byte = static_cast<unsigned char>(value);
        unsigned char back = 0;
        // Two bytes sharing one character would fail here, since that character can come back as
        // only one of them.
        ASSERT_TRUE(Windows1252Byte(Windows1252Char(byte), back)) << value;
        EXPECT_EQ(byte, back) << value;
    }
}

TEST(Windows1252, CharactersOfTheCodePage) {
    struct Row {
        unsigned char byte;
        char32_t c;
    };
    const Row rows[] = {
        {0x41, U'A'},
        {0x80, 0x20AC},
        {0x8A, 0x0160},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        // The five bytes without a character stand for the control
        // characters of the same number.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.c, Windows1252Char(row.byte)) << int(row.byte);

    unsigned char byte = 0;
    // U+0080 and U+009F have no byte, because 0x80 and 0x9F already stand for U+20AC and U+0178.
    for (char32_t missing : {char32_t(0x0080), char32_t(0x009F), char32_t(0x0100), char32_t(0x20AD),
                             char32_t(0x1F600)})
        EXPECT_FALSE(Windows1252Byte(missing, byte)) << std::hex << unsigned(missing);
}

TEST(Windows1252, SourceBytesDecodeOneCharacterEach) {
    struct Row {
        std::string bytes;
        std::string utf8;
    };
    const Row rows[] = {
        {"\x80", "\xE2\x82\xAC"},
        {"\xE9", "\xC3\xA9"},
        {"\xFF", "\xC3\xBF"},
        // Bytes that happen to be valid UTF-8 are still two characters.
        {"\xC3\xA9", "\xC3\x83\xC2\xA9"},
        {"a{\\}\tb", "a{\\}\tb"},
        {"", ""},
    };
    // Each input byte is read alone, so 0xC3 0xA9 gives two characters and four bytes of UTF-8.
    for (const Row &row : rows)
        EXPECT_EQ(row.utf8, Windows1252ToText(row.bytes)) << row.bytes;
}
