#pragma once

#include <cstdint>

namespace Sorvane {
class FormatLine;
class FormatLines;
class FormatOptions;
class PassProgress;
} // namespace Sorvane

namespace Sorvane::Passes {

// Rewrites single statements, each by its own option: type-declaration
// characters become explicit types (FixTypeDeclarations), the variable after
// Next goes (RemoveNextVariable), and module-level declarations say Public or
// Private (FixDeclarationGlobal).
class ApplyLineFixes {
public:
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

private:
    // "Dim n%" becomes "Dim n As Integer"; elsewhere a name's type character
    // goes ("Left$(s, 1)" becomes "Left(s, 1)").
    static void ReplaceTypeDeclareCharacter(FormatLine &line);
    // "Next i" becomes "Next".
    static void RemoveNextVariable(FormatLine &line);
    // "Global" becomes "Public", and "Dim" and "Const" become "Private" and
    // "Private Const"; meant for declarations outside procedures.
    static void FixDeclarationGlobal(FormatLine &line);

    // 0 outside procedures, 1 or more inside one.
    std::int32_t mLevel = 0;
};

} // namespace Sorvane::Passes
