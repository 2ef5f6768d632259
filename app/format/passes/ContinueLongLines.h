#pragma once

#include <string>

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Breaks statements and comments longer than the chosen size into several
// physical lines with continuations. A break falls after a blank or an "=";
// a string literal broken in two is closed, joined with "&" and reopened on
// the next line. Lines read with their continuations kept are left as they
// are.
//
// A break never changes what the code means or makes it invalid: none falls
// inside a bracketed name, a date literal or the library name of a declared
// procedure, no literal is reopened empty or split where "&" would bind to
// the wrong operand, no piece is left empty, and no statement gets more than
// the 24 continuations the language allows.
class ContinueLongLines {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

    // The most line continuations one statement may have.
    static constexpr std::int32_t MaxContinuations = 24;

private:
    // The continuations the written lines from one index to another hold.
    static std::int32_t CountBreaks(const FormatLines &lines, std::int32_t from, std::int32_t to);
    bool Handles(const FormatLine &line) const;
    // Breaks the line's code and comment. Column is the number of characters
    // before the line's Text on its physical line; chainIndent is the
    // indentation of the physical line when the line is not its first
    // statement (none otherwise).
    void BreakLine(FormatLine &line, std::int32_t column, const std::string *chainIndent);
    // The code of a line broken where it runs past the size, or the code as
    // it is; count becomes the column reached after it.
    std::string BreakCode(const std::string &code, std::int32_t column,
                          const std::string *chainIndent, const std::string &prefix,
                          bool commentFollows, std::int32_t &count);
    // Breaks Source, which stands after Column characters of its physical
    // line; every continuation line begins with Prefix. On return Column is the
    // column reached after the last piece.
    std::string BreakLongLine(const std::string &source, std::int32_t &column,
                              const std::string &prefix, bool isComment);

    std::int32_t mSize = 0;
    // The longest a piece may grow before it breaks: room is kept for " _".
    std::int32_t mLimit = 0;
    // The extra indentation of continuation lines.
    std::string mUnit;
    // The next run combines continued lines.
    bool mCombine = false;
    // Continuations still allowed on the current statement's physical line.
    std::int32_t mBreaksLeft = 0;
    // The code may end with a break: a comment follows on the last line.
    bool mCommentFollows = false;
    // The indentation that the first piece of a statement is measured with
    // twice: once before it and once inside it.
    std::int32_t mCountedTwice = 0;
};

} // namespace Sorvane::Passes
