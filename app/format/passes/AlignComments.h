#pragma once

namespace Sorvane {
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Places comments: those after code at a column, those on lines of their own by their neighbours.
class AlignComments {
public:
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
};

} // namespace Sorvane::Passes
