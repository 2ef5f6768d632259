#pragma once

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
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
