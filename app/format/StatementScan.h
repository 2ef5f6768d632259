#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Finding the declaration keywords at the start of a statement's code, for the
// line rewrites and the declaration splitting.
namespace Sorvane {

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
