#pragma once

#include <cstdint>

namespace Sorvane {
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Expands single-line If statements into block If statements when SimpleIf is
// on: "If a Then b Else c" becomes "If a Then", the indented "b", "Else", the
// indented "c" and "End If". A line whose shape leaves any doubt about what
// belongs to the condition stays as it is.
class ExpandSimpleIf {
public:
    // Whether the pass changes anything under these options; a pass without
    // work is passed over.
    static bool HasWork(const FormatOptions &options);
    // How many times the pass walks the lines: its sweeps of the progress.
    static std::int32_t Sweeps(const FormatOptions &options);
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
