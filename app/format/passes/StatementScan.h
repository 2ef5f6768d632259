#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "format/FormatLine.h"

// Lexical helpers that the statement rewrites share: they find literals and
// declaration keywords in the code part of a line, so that no rewrite ever
// touches the inside of a string or date literal.
namespace Sorvane::Passes {

// The position just after the string literal or date literal that starts at
// pos, or pos itself when none starts there. A "#" opens a date literal only
// where it cannot be a type character (not right after a name) and a date
// follows up to the next "#". An unterminated string runs to the end.
std::size_t SkipLiteral(const std::string &text, std::size_t pos);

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

// A compiler directive such as "#Const": its text must never change.
bool IsDirective(const FormatLine &line);

// Keeps Continued true only while the line still holds a line break in its
// code or comment, after a rewrite has joined its parts.
void RefreshContinued(FormatLine &line);

} // namespace Sorvane::Passes
