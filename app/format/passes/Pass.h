#pragma once

#include <concepts>
#include <cstdint>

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
//   Run       the walk.
template <class P>
concept FormatPass = requires(P pass, FormatLines &lines, const FormatOptions &options,
                              PassProgress &progress) {
    { P::HasWork(options) } -> std::same_as<bool>;
    { P::Sweeps(options) } -> std::same_as<std::int32_t>;
    pass.Run(lines, options, progress);
};

} // namespace Sorvane::Passes
