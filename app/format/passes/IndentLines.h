#pragma once

namespace Sorvane {
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Indents every line by the nesting of the blocks around it.
class IndentLines {
public:
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
