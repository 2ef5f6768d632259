#pragma once

#include <string>
#include <unordered_set>

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// The first pass: decides which lines the formatter may touch at all and puts
// every line into the shape the later passes expect. It takes line numbers off
// statements, marks the file's header (designer description and attribute
// lines) out of reach, decides which statements that share a physical line stay
// together, recognises labels, classifies every line and inserts
// "Option Explicit" when asked to.
class ParseStructure {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

private:
    void FindJumpTargets(const FormatLines &lines);
    std::size_t ReadJumpTargets(const std::string &text, std::size_t pos);
    // The line number taken off the line, or nothing.
    std::string TakeLineNumber(FormatLine &line, const FormatOptions &options);
    bool KeepNumberOfLabel(FormatLine &line, const std::string &number,
                           const FormatOptions &options);
    void FindHeader(FormatLine &line);
    void JoinHeaderStatement(FormatLines &lines, FormatLine &line);
    void DecideChains(FormatLines &lines, FormatLine &line, const FormatOptions &options);
    static bool NextReadsAsLabel(const FormatLines &lines, const FormatLine &label,
                                 const FormatOptions &options);
    void AddOptionExplicit(FormatLines &lines);
    void CopyIndent(FormatLines &lines, FormatLine &line);
    void IncrementLevel() { ++mLevel; }
    void DecrementLevel() { --mLevel; }

    // Nesting depth of BEGIN ... END blocks in the designer description.
    std::int32_t mLevel = 0;
    // The first line that is not a header line has been seen.
    bool mHeaderDone = false;
    bool mInDesignerBlock = false;
    // A line within the formatter's reach has been seen.
    bool mCodeSeen = false;
    // Index of the line after which "Option Explicit" would go.
    std::int32_t mLastHeaderLine = 0;
    bool mHasOptionExplicit = false;
    // The previous statement belongs to a single-line If whose statements share
    // its physical line.
    bool mInSimpleIf = false;
    // The line numbers that some statement of the file jumps to, without
    // leading zeros; found only when line numbers are to be removed.
    std::unordered_set<std::string> mJumpTargets;
    // The file asks Erl for the number of the line that failed: every line
    // number stays.
    bool mErlUsed = false;
};

} // namespace Sorvane::Passes
