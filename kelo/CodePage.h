#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The system's ANSI code page and the conversions through it: Visual Basic
// sources and project files are bytes in that code page, the program's text
// is UTF-8.
namespace Kelo {

// Reads one environment variable; nullptr when it is not set.
using LocaleVariableReader = std::function<const char *(const char *name)>;

// The Windows code page of a locale's text ("el_GR.UTF-8", "zh_TW", "C"):
// its language, for Chinese also its territory, names the code page; 1252
// when nothing matches.
unsigned CodePageOfLocale(std::string_view locale);

// The code page of the first of LC_ALL, LC_CTYPE and LANG that is set and
// not empty, as the C library takes them; 1252 when none is.
unsigned CodePageFromVariables(const LocaleVariableReader &read);

// The system's ANSI code page: read from the environment on first use, then
// kept for the run of the program.
unsigned SystemCodePage();

// Reads the system's code page again through Read; tests stand in their
// own locale variables with it.
void ReadSystemCodePage(const LocaleVariableReader &read);

// How a code page groups bytes into characters. In the double-byte code
// pages (932, 936, 949 and 950) a lead byte and the trail byte after it are
// one character, and a trail byte may be "@", "[", "]", "\\", "_" or a
// letter: whoever looks at the characters of a text asks here, so that no
// character is taken for two. In every other code page a byte is a
// character.
class CodePageBytes {
public:
    // The table of the code page; a single-byte one for any code page not
    // double-byte.
    static const CodePageBytes &Of(unsigned codePage);

    bool DoubleByte() const { return mDoubleByte; }
    bool IsLead(char c) const { return (mKinds[static_cast<unsigned char>(c)] & Lead) != 0; }
    bool IsTrail(char c) const { return (mKinds[static_cast<unsigned char>(c)] & Trail) != 0; }
    // The bytes of the character at pos: 2 for a lead byte with a trail byte
    // after it, 1 for any other byte (a lead byte before a byte that cannot
    // end a character, or at the end of the text, stands alone).
    std::size_t CharacterLength(std::string_view text, std::size_t pos) const {
        return mDoubleByte && IsLead(text[pos]) && pos + 1 < text.size() && IsTrail(text[pos + 1])
                   ? 2
                   : 1;
    }
    // Where the character that ends just before pos begins, pos being where
    // a character begins; 0 for pos 0.
    std::size_t CharacterBefore(std::string_view text, std::size_t pos) const;

    // What the table marks in each byte.
    static constexpr std::uint8_t Lead = 1;
    static constexpr std::uint8_t Trail = 2;

    // The code page's table; single-byte when the code page is not
    // double-byte.
    explicit CodePageBytes(unsigned codePage);

private:
    std::array<std::uint8_t, 256> mKinds{};
    bool mDoubleByte = false;
};

// The table of the system's code page.
inline const CodePageBytes &SystemCodePageBytes() { return CodePageBytes::Of(SystemCodePage()); }

// Bytes in the code page as UTF-8 text. A double-byte character is read
// from its lead and trail bytes together; a byte the code page cannot
// decode, or a character cut off at the end, shows as U+FFFD and the bytes
// after it are read on.
std::string AnsiToText(std::string_view bytes, unsigned codePage = SystemCodePage());

// UTF-8 text as bytes in the code page; a character the code page lacks,
// or bytes that are not UTF-8, become "?".
std::string TextToAnsi(std::string_view text, unsigned codePage = SystemCodePage());

// The mark some editors put before the first line of a UTF-8 text file. It
// belongs to no line: readers pass over it, and a file rewritten keeps it.
inline constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
// Whether the bytes begin with that mark.
bool HasUtf8Mark(std::string_view bytes);
// The bytes after that mark; the bytes themselves when they have none.
inline std::string_view WithoutUtf8Mark(std::string_view bytes) {
    return HasUtf8Mark(bytes) ? bytes.substr(Utf8Mark.size()) : bytes;
}

// Whether the bytes are UTF-16 text, which no code page reads: they begin
// with FF FE or FE FF, or their first bytes hold a NUL in every other byte
// (at least two characters' worth, all NULs on the same side).
bool IsUtf16Text(std::string_view bytes);

} // namespace Kelo
