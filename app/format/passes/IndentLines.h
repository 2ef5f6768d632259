#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "format/StatementKind.h"

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Indents every line by the nesting of the blocks around it: procedures, Type
// and Enum blocks, If, Select, loops, With and (unless kept in the first
// column) #If. Else and Case stand where the options say; declarations,
// constants, error handling and compiler directives may be kept in the first
// column; labels always are.
//
// Every statement of a ":" chain opens and closes its blocks, but only the
// statement that begins a physical line is re-indented. What follows a
// single-line If on its line belongs to that If and opens nothing.
class IndentLines {
public:
    // The most levels a line is indented by.
    static constexpr std::size_t MaxIndentDepth = 64;

    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

    // Gives every blank line the blanks of its depth, as Run does, and leaves
    // the other lines alone: blank lines that a later pass inserts then stand
    // as the next run will indent them.
    void IndentBlankLines(FormatLines &lines, const FormatOptions &options);
    // The same for the lines given, which a later pass has inserted: each gets
    // the blanks that the next run's indentation gives it.
    void IndentInserted(FormatLines &lines, const FormatOptions &options,
                        const std::unordered_set<const FormatLine *> &inserted);

private:
    // Which lines of a walk get their indentation; none given means all.
    using LineFilter = std::function<bool(const FormatLines &, std::int32_t)>;

    // Indents the lines the filter takes, ticking progress when given.
    void Walk(FormatLines &lines, const FormatOptions &options, PassProgress *progress,
              const LineFilter &only);
    // The kind that counts for nesting: inside a Type or Enum every member is
    // a plain line, whatever word it begins with.
    StatementKind NestingKind(const FormatLine &line) const;
    void Close(const FormatLine &line, StatementKind kind, const FormatOptions &options);
    void Open(StatementKind kind, const FormatOptions &options);
    // The line's level in half steps.
    std::int32_t HalfLevel(StatementKind kind, const FormatOptions &options) const;
    void PopTo(StatementKind opener);

    // The blocks open at the current line, innermost last.
    std::vector<StatementKind> mStack;
    // The level of the last indented line, in half steps.
    std::int32_t mHalfLevel = 0;
};

} // namespace Sorvane::Passes
