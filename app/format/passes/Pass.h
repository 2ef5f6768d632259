#pragma once

#include <concepts>
#include <cstdint>

#include "format/FileFacts.h"

namespace Sorvane {
class FormatLine;
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// What every formatting pass is made of; DoFormat::RunPasses calls these in
// its one order:
//   HasWork   whether the pass changes anything under these options; a pass
//             without work is passed over;
//   Sweeps    how many times the pass walks the lines, each a sweep of the
//             progress total;
//   Needs     what it must know of the whole file when it is given only
//             some of the file's lines (a file is formatted a section at a
//             time): a pass that needs a fact takes it in a Run of four
//             arguments as well;
//   Run       the walk.
template <class P>
concept FormatPass = requires(P pass, FormatLines &lines, const FormatOptions &options,
                              PassProgress &progress) {
    { P::HasWork(options) } -> std::same_as<bool>;
    { P::Sweeps(options) } -> std::same_as<std::int32_t>;
    { P::Needs(options) } -> std::same_as<FileNeeds>;
    pass.Run(lines, options, progress);
};

} // namespace Sorvane::Passes
