#include "format/PassProgress.h"

#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "project/Progress.h"

namespace Sorvane {

namespace {

// The reader, the structure pass, the per-line fixes, the comment alignment,
// the blank-line insertion and the writer always walk the lines; the other
// sweeps only when their options are on.
std::int32_t CountSweeps(const FormatOptions &options) {
    std::int32_t sweeps = 6;
    if (options.SplitDim() || options.SplitConst())
        ++sweeps;
    if (options.SimpleIf())
        ++sweeps;
    if (options.Indent())
        ++sweeps;
    if (options.BlankLineLimit())
        ++sweeps;
    if (options.ContinuationAdd())
        ++sweeps;
    return sweeps;
}

} // namespace

PassProgress::PassProgress(Progress &progress, const FormatOptions &options)
    : mProgress(&progress), mSweeps(CountSweeps(options)) {}

void PassProgress::UpdateProgressTotal(const FormatLines &lines) {
    if (!mProgress)
        return;
    std::int32_t count = lines.Count() != 0 ? lines.Count() : mRawCount;
    std::int32_t total = mSweeps * count;
    if (mProgress->SubTotal() != 0)
        mCounter += total - mProgress->SubTotal();
    mProgress->SubTotal(total);
}

void PassProgress::Report() {
    if (mCounter % 100 == 0 && mProgress->Running())
        mProgress->Notify("Formatting...", mCounter, "", -1);
}

} // namespace Sorvane
