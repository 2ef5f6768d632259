#pragma once

namespace Sorvane {
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Breaks lines longer than the chosen size with continuations.
class ContinueLongLines {
public:
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
