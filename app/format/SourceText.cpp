/*
 * Finds and measures pieces of source text without keeping any state between calls. Two views of a
 * break coexist: rewriting, counting and measuring look for the pair CR LF, while word scanning
 * treats a space, a CR or an LF each as a separator by itself. The keyword search walks two
 * strings in step, using SkipBlanks to move both from word to word.
 */
#include "format/SourceText.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "Text.h"

namespace Sorvane {

std::string ReplaceLineBreaks(const std::string &text, const std::string &with) {
    std::string result;
    result.reserve(text.size());
    AppendAtLineBreaks(result, text, [&] { result += with; });
    return result;
}

std::string TrimLeft(const std::string &text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string &text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// The result points into the caller's characters, so it must not outlive them. Once a first
// non-blank is found, the search from the end must find one too, so the length cannot underflow.
std::string_view TrimmedView(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsBlank(const std::string &text) { return text.find_first_not_of(' ') == std::string::npos; }

bool HasLineBreak(std::string_view text) { return text.find("\r\n") != std::string_view::npos; }

std::int32_t CountLineBreaks(std::string_view text) {
    std::int32_t count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

// For "Dim a\r\nAs Long" the break is at 5, the last part starts at 7, and the width is 14 - 7 =
// 7. A text ending in CR LF gives 0.
std::int32_t LastPartWidth(std::string_view text) {
    std::size_t lineEnd = text.rfind("\r\n");
    std::size_t from = lineEnd == std::string_view::npos ? 0 : lineEnd + 2;
    return static_cast<std::int32_t>(text.size() - from);
}

std::array<std::string_view, 3> FirstWords(std::string_view text) {
    auto isBreak = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    std::array<std::string_view, 3> words;
    std::size_t at = 0;
    for (std::string_view &word : words) {
        while (at < text.size() && isBreak(text[at]))
            ++at;
        std::size_t begin = at;
        while (at < text.size() && !isBreak(text[at]))
            ++at;
        // When the text has run out, begin equals its size, which substr accepts, giving an empty
        // word.
        word = text.substr(begin, at - begin);
    }
    return words;
}

namespace {

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

} // namespace

std::optional<KeywordSpan> FindDeclarationKeywords(const std::string &text,
                                                   const std::string &decl) {
    KeywordSpan span;
    std::size_t pos = 0;
    bool first = true;
    // The words of decl are taken one by one where they stand.
    std::size_t wordBegin = SkipBlanks(decl, 0);
    // Without this, a blank decl would skip the loop and report an empty span as a match.
    if (wordBegin == decl.size())
        return std::nullopt;
    while (wordBegin < decl.size()) {
        std::size_t wordEnd = wordBegin;
        while (wordEnd < decl.size() && !IsBreak(decl[wordEnd]))
            ++wordEnd;
        std::string_view word = std::string_view(decl).substr(wordBegin, wordEnd - wordBegin);
        // Only spaces count as indentation before the first word; a leading line break stays at
        // pos and fails the comparison.
        pos = first ? text.find_first_not_of(' ') : SkipBlanks(text, pos);
        if (pos == std::string::npos)
            return std::nullopt;
        if (text.size() - pos < word.size() ||
            !Kelo::EqualsNoCase(std::string_view(text).substr(pos, word.size()), word))
            return std::nullopt;
        if (first)
            span.Begin = pos;
        first = false;
        pos += word.size();
        // A longer name must not match on its prefix: "Const" is refused in "Constant".
        if (pos < text.size() && !IsBreak(text[pos]))
            return std::nullopt;
        // End grows with each matched word: "Private Const" in "  Private Const X" gives Begin 2,
        // End 15.
        span.End = pos;
        wordBegin = SkipBlanks(decl, wordEnd);
    }
    return span;
}

std::size_t SkipBlanks(const std::string &text, std::size_t pos) {
    while (pos < text.size() && IsBreak(text[pos]))
        ++pos;
    return pos;
}

} // namespace Sorvane
