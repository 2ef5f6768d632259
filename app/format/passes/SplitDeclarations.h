#pragma once

namespace Sorvane {
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Splits declaration lists into one declaration per line.
class SplitDeclarations {
public:
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
