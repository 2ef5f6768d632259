/*
 * Matches declaration keywords against the start of a statement, ignoring case and the width of
 * the gaps between words. Each word of decl must be found in turn, and the first mismatch ends the
 * search with no result. Positions are offsets into the text as passed, indentation included, so a
 * caller can cut it there.
 */
#include "format/StatementScan.h"

#include <string_view>

#include "mdlLibrary.h"

namespace Sorvane {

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
    if (wordBegin == decl.size())
        return std::nullopt;
    while (wordBegin < decl.size()) {
        std::size_t wordEnd = wordBegin;
        while (wordEnd < decl.size() && !IsBreak(decl[wordEnd]))
            ++wordEnd;
        std::string_view word = std::string_view(decl).substr(wordBegin, wordEnd - wordBegin);
        pos = first ? text.find_first_not_of(' ') : SkipBlanks(text, pos);
        if (pos == std::string::npos)
            return std::nullopt;
        // If the text ends before decl does, pos equals its size, and the length test refuses the
        // word before substr is reached.
        if (text.size() - pos < word.size() ||
            !Kelo::EqualsNoCase(std::string_view(text).substr(pos, word.size()), word))
            return std::nullopt;
        if (first)
            span.Begin = pos;
        first = false;
        pos += word.size();
        if (pos < text.size() && !IsBreak(text[pos]))
            return std::nullopt;
        span.End = pos;
        wordBegin = SkipBlanks(decl, wordEnd);
    }
    return span;
}

// Gives the text's size, not npos, when nothing but blanks remains.
std::size_t SkipBlanks(const std::string &text, std::size_t pos) {
    while (pos < text.size() && IsBreak(text[pos]))
        ++pos;
    return pos;
}

} // namespace Sorvane
