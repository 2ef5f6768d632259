#pragma once

#include <cstdint>

// What every formatting pass is made of. A pass is a class with three
// members, which DoFormat::RunPasses calls in its one order:
//
//   static bool HasWork(const FormatOptions &)   whether the pass changes
//       anything under these options; a pass without work is passed over;
//   static std::int32_t Sweeps(const FormatOptions &)   how many times the
//       pass walks the lines, each a sweep of the progress total;
//   void Run(FormatLines &, const FormatOptions &, PassProgress &)   the walk.
namespace Sorvane {
class FormatLine;
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane
