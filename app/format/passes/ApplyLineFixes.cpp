/*
 * Walks the lines once, applying the rewrites the options turn on. Run carries two states from
 * line to line: the block state, stepped by MembersAfter, exempts Type and Enum members from every
 * rewrite, and the procedure level confines the declaration rewrite to module level.
 */
#include "format/passes/ApplyLineFixes.h"

#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"

namespace Sorvane::Passes {

bool ApplyLineFixes::HasWork(const FormatOptions &options) {
    return options.FixTypeDeclarations() || options.RemoveNextVariable() ||
           options.FixDeclarationGlobal();
}

std::int32_t ApplyLineFixes::Sweeps(const FormatOptions &) { return 1; }

bool ApplyLineFixes::MembersAfter(const FormatLine &line, bool inMembers) {
    if (line.NoFormat)
        return inMembers;
    if (line.Kind == skType || line.Kind == skEnum)
        return true;
    if (line.Kind == skEndType || line.Kind == skEndEnum)
        return false;
    return inMembers;
}

void ApplyLineFixes::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    progress.UpdateProgressTotal(lines);
    // Both states start afresh, so text that ended inside an open block cannot affect the next
    // Run.
    mLevel = 0;
    mInMembers = false;
    for (FormatLine &line : lines) {
        // Tested before the state moves on, so the line opening a block is still rewritten; the
        // closing line is exempted by its kind.
        bool member = mInMembers && line.Kind != skEndType && line.Kind != skEndEnum;
        mInMembers = MembersAfter(line, mInMembers);
        if (!line.NoFormat && !member) {
            if (options.FixTypeDeclarations())
                line.ReplaceTypeDeclareCharacter();
            if (options.RemoveNextVariable())
                line.RemoveNextVariable();
            if (options.FixDeclarationGlobal()) {
                switch (line.Kind) {
                case skDeclaration:
                case skConst:
                    if (mLevel == 0)
                        line.FixDeclarationGlobal();
                    break;
                case skSub:
                case skFunction:
                case skProperty:
                    ++mLevel;
                    break;
                case skEndSub:
                case skEndFunction:
                case skEndProperty:
                    // Reset, not decremented: after two headers without an end between them the
                    // level is 2, and one end line still brings it to 0.
                    mLevel = 0;
                    break;
                default:
                    break;
                }
            }
        }
        progress.TickProgress();
    }
}

} // namespace Sorvane::Passes
