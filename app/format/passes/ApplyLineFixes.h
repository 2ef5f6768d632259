#pragma once

#include <cstdint>

namespace Sorvane {
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Rewrites single statements, each by its own option: type-declaration
// characters become explicit types (FixTypeDeclarations), the variable after
// Next goes (RemoveNextVariable), and module-level declarations say Public or
// Private (FixDeclarationGlobal). The rewrites themselves are the line's own;
// the pass decides which lines are outside procedures.
class ApplyLineFixes {
public:
    // Whether the pass changes anything under these options; a pass without
    // work is passed over.
    static bool HasWork(const FormatOptions &options);
    // How many times the pass walks the lines: its sweeps of the progress.
    static std::int32_t Sweeps(const FormatOptions &options);
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

private:
    // 0 outside procedures, 1 or more inside one.
    std::int32_t mLevel = 0;
    // Inside a Type or Enum block, whose members may bear the names of
    // keywords ("Next As Long") and are left as they are.
    bool mInMembers = false;
};

} // namespace Sorvane::Passes
