#pragma once

#include <string>
#include <unordered_set>

#include "format/passes/Pass.h"

namespace Sorvane::Passes {

// Places comments. A comment after code goes to a column, or, where the code
// reaches too far, onto a line of its own before or after the code, or to the
// end of the code; a comment on a line of its own goes to a column or takes
// the indentation of its neighbour. Either kind may also be deleted.
//
// Columns are counted on the physical line as it will be written, so the
// statements before a comment on a ":" chain and a line number count too.
class AlignComments {
public:
    static bool HasWork(const FormatOptions &options);
    static std::int32_t Sweeps(const FormatOptions &options);
    // Each line is formatted from itself and the lines near it.
    static FileNeeds Needs(const FormatOptions &) { return {}; }
    void Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress);

private:
    // Returns the number of lines inserted before the line; a comment line
    // made of its comment joins moved.
    std::int32_t AlignInlineComments(FormatLines &lines, FormatLine &line,
                                     const FormatOptions &options,
                                     std::unordered_set<const FormatLine *> &moved);
    void AlignSingleComments(FormatLines &lines, FormatLine &line, const FormatOptions &options);
    // The blanks that the comment line at index takes from the lines after it.
    std::string FollowingBlanks(const FormatLines &lines, std::int32_t index);

    // The line the last search for following blanks stopped at (beyond the
    // end when it found none), and what it found there.
    std::int32_t mFollowingSource = 0;
    std::string mFollowingBlanks;
};

} // namespace Sorvane::Passes
