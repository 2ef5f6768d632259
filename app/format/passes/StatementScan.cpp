#include "format/passes/StatementScan.h"

#include <string_view>
#include <vector>

#include "format/SourceText.h"
#include "mdlLibrary.h"

namespace Sorvane::Passes {

namespace {

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

std::vector<std::string> SplitWords(const std::string &text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = SkipBlanks(text, pos)) < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsBreak(text[end]))
            ++end;
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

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
    std::vector<std::string> words = SplitWords(decl);
    if (words.empty())
        return std::nullopt;
    KeywordSpan span;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        pos = i == 0 ? text.find_first_not_of(' ') : SkipBlanks(text, pos);
        if (pos == std::string::npos)
            return std::nullopt;
        const std::string &word = words[i];
        if (text.size() - pos < word.size() ||
            !Kelo::EqualsNoCase(text.substr(pos, word.size()), word))
            return std::nullopt;
        if (i == 0)
            span.Begin = pos;
        pos += word.size();
        if (pos < text.size() && !IsBreak(text[pos]))
            return std::nullopt;
        span.End = pos;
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
