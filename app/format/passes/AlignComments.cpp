#include "format/passes/AlignComments.h"

#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "format/PassProgress.h"

namespace Sorvane::Passes {

void AlignComments::Run(FormatLines &lines, const FormatOptions &options, PassProgress &progress) {
    // Leaves the lines as they are for now.
    (void)lines;
    (void)options;
    (void)progress;
}

} // namespace Sorvane::Passes
