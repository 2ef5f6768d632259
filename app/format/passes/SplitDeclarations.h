#pragma once

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Splits declaration lists into one declaration per line: "Dim a, b As Long"
// becomes "Dim a" and "Dim b As Long", each with the indentation and
// declaration keywords of the list. Variable declarations split when SplitDim
// is on, constants when SplitConst is on.
class SplitDeclarations {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

private:
    // Replaces the line by one new line per declaration, when it holds two or
    // more; otherwise leaves it as it is.
    static void SplitDeclarationList(FormatLines &lines, FormatLine &line);
};

} // namespace Sorvane::Passes
