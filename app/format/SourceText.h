#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small lexical routines over Visual Basic source text, shared by the reader,
// the classifier and the passes. Text is bytes; a blank is the space character.
namespace Sorvane {

// Text with each CR LF replaced by the given text.
std::string ReplaceLineBreaks(const std::string &text, const std::string &with);
// Appends text to out with each CR LF left out, calling atBreak() where it
// stood to append what goes there instead.
template <class AtBreak>
void AppendAtLineBreaks(std::string &out, std::string_view text, AtBreak &&atBreak) {
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string_view::npos; from = at + 2) {
        out.append(text, from, at - from);
        atBreak();
    }
    out.append(text, from);
}
// Text without leading / trailing blanks (spaces only).
std::string TrimLeft(const std::string &text);
std::string TrimRight(const std::string &text);
// The text without the blanks (by default spaces only) at either end.
std::string_view TrimmedView(std::string_view text, std::string_view blanks = " ");
bool IsBlank(const std::string &text);
// Whether a text holds a CR LF: the line break between the parts of a line
// joined from several.
bool HasLineBreak(std::string_view text);
// The number of CR LF in a text: the continuations the writer will mark.
std::int32_t CountLineBreaks(std::string_view text);
// The width of the last physical part of a text whose parts are joined by
// CR LF (the whole text when it has none).
std::int32_t LastPartWidth(std::string_view text);
// The first three words of a text, parted by blanks, CR and LF; a word that
// is not there is empty.
std::array<std::string_view, 3> FirstWords(std::string_view text);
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

// Finding the declaration keywords at the start of a statement's code, for the
// line rewrites and the declaration splitting.
// Where the declaration keywords decl (one or more words, e.g. "Private
// Const") stand at the start of text, after its indentation: begin is the
// first keyword, end just after the last. Any blanks or line breaks may stand
// between the words, and a blank or line break, or the end of text, must follow
// them. None when text does not begin with those words.
struct KeywordSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
};
std::optional<KeywordSpan> FindDeclarationKeywords(const std::string &text,
                                                   const std::string &decl);

// The position of the first character at or after pos that is no blank, CR or
// LF.
std::size_t SkipBlanks(const std::string &text, std::size_t pos);

} // namespace Sorvane
