#pragma once

#include <string>

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// The first pass: decides which lines the formatter may touch at all and puts
// every line into the shape the later passes expect. It takes line numbers off
// statements, marks the file's header (designer description and attribute
// lines) out of reach, decides which statements that share a physical line stay
// together, recognises labels, classifies every line and inserts
// "Option Explicit" when asked to.
//
// Removing line numbers keeps those that some statement of the file jumps
// to, and Option Explicit is added only to a file without one: given only
// some lines of a file, the pass needs to know these of the whole.
class ParseStructure {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    static FileNeeds Needs(const FormatOptions &options);
    // The lines as a whole file: the facts are the lines' own.
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
    // The lines as part of a file whose facts are given.
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress,
             const FileFacts &facts);
    // Whether the lines, read on their own after a file's header, hold an
    // Option Explicit statement.
    static bool FindsOptionExplicit(FormatLines &lines, const FormatOptions &options);

private:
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
};

} // namespace Sorvane::Passes
