#pragma once

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Rewrites single statements, each by its own option: type-declaration
// characters become explicit types (FixTypeDeclarations), the variable after
// Next goes (RemoveNextVariable), and module-level declarations say Public or
// Private (FixDeclarationGlobal). The rewrites themselves are the line's own;
// the pass decides which lines are outside procedures.
class ApplyLineFixes {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);
    // Whether the lines after line are members of a Type or Enum block, when
    // inMembers tells whether line's were.
    static bool MembersAfter(const FormatLine &line, bool inMembers);

private:
    // 0 outside procedures, 1 or more inside one.
    std::int32_t mLevel = 0;
    // Inside a Type or Enum block, whose members may bear the names of
    // keywords ("Next As Long") and are left as they are.
    bool mInMembers = false;
};

} // namespace Sorvane::Passes
