#include "format/passes/StatementScan.h"

#include <string_view>

#include "format/SourceText.h"

namespace Sorvane::Passes {

namespace {

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

bool HasLineBreak(const std::string &text) { return text.find("\r\n") != std::string::npos; }

} // namespace

std::size_t SkipLiteral(const std::string &text, std::size_t pos) {
    if (pos >= text.size())
        return pos;
    if (text[pos] == '"') {
        std::size_t close = text.find('"', pos + 1);
        return close == std::string::npos ? text.size() : close + 1;
    }
    if (text[pos] == '#' && (pos == 0 || !IsNameCharacter(text[pos - 1]))) {
        std::size_t close = text.find('#', pos + 1);
        if (close != std::string::npos &&
            IsDateLiteral(std::string_view(text).substr(pos + 1, close - pos - 1)))
            return close + 1;
    }
    return pos;
}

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
        if (text.size() - pos < word.size() ||
            !EqualsNoCase(std::string_view(text).substr(pos, word.size()), word))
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

std::size_t SkipBlanks(const std::string &text, std::size_t pos) {
    while (pos < text.size() && IsBreak(text[pos]))
        ++pos;
    return pos;
}

bool IsDirective(const FormatLine &line) {
    std::size_t first = line.Text.find_first_not_of(' ');
    return first != std::string::npos && line.Text[first] == '#';
}

void RefreshContinued(FormatLine &line) {
    line.Continued = HasLineBreak(line.Text) || HasLineBreak(line.Comment);
}

} // namespace Sorvane::Passes
