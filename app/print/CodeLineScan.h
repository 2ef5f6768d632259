#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Sorvane {

// One text item of a printed code line.
struct CodeRun {
    enum Style { Plain, Literal, Comment };
    Style Kind = Plain;
    std::string Text;
    bool operator==(const CodeRun &) const = default;
};

// A code line cut into the items it prints as, bytes as they are in the file.
struct CodeLineRuns {
    // The number of leading blanks (the first run holds them).
    std::size_t Blanks = 0;
    std::vector<CodeRun> Runs;
    // The line was a comment that asks for a continuation: the next line of
    // the block is a comment as a whole.
    bool CommentContinues = false;
};

// Cuts one line into plain text, literals (strings, dates, numbers, file
// numbers) and its comment. commentContinues tells that the line before asked
// for a continuation of its comment.
CodeLineRuns ScanCodeLine(std::string_view line, bool commentContinues);

// Whether a word prints as a literal: a number anywhere but a plain line
// number at the start of a line, or a file number such as #1.
bool IsNumberToken(std::string_view word, bool atLineStart);

// The language's numbers as a word holds them: digits with an optional E or D
// exponent, &H hex and &O octal, each with an optional trailing "&".
bool IsNumberWord(std::string_view word);

} // namespace Sorvane
