#pragma once

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Inserts blank lines before and after the kinds of statement the options
// name (procedures, their ends, Select and Case, If, Else and End If, loops,
// With, labels), then, when asked, keeps at most a given number of blank lines
// in a row.
//
// A blank line is one with neither code nor comment, whatever blanks it holds.
// Nothing is put between the statements of one physical line, nor between a
// line and a header line that follows it.
class ArrangeBlankLines {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

private:
    void InsertBlankLines(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
    // Returns the number of lines inserted before the line.
    std::int32_t InsertAround(FormatLines &lines, std::int32_t index, const FormatOptions &options);
    void LimitBlankLines(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

    // Blank lines seen in a row just before the current line.
    std::int32_t mBlankRun = 0;
};

} // namespace Sorvane::Passes
