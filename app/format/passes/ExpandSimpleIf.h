#pragma once

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Expands single-line If statements into block If statements when SimpleIf is
// on: "If a Then b Else c" becomes "If a Then", the indented "b", "Else", the
// indented "c" and "End If". A line whose shape leaves any doubt about what
// belongs to the condition stays as it is.
class ExpandSimpleIf {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
