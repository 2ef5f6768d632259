/*
 * Scales the reporter's total to sweeps times lines and reports progress at every hundredth tick.
 */
#include "format/PassProgress.h"

#include "format/DoFormat.h"
#include "format/FormatLines.h"
#include "format/FormatOptions.h"
#include "services/Progress.h"

namespace Sorvane {

PassProgress::PassProgress(Progress &progress, const FormatOptions &options)
    : mProgress(&progress), mSweeps(DoFormat::CountSweeps(options)) {}

void PassProgress::UpdateProgressTotal(const FormatLines &lines) {
    if (!mProgress)
        return;
    std::int32_t count = lines.Count() != 0 ? lines.Count() : mRawCount;
    std::int32_t total = mSweeps * count;
    // If the total grows from 300 to 360 at tick 100, the counter moves to 160, so 200 ticks still
    // remain. On the first call there is no earlier total to shift from.
    if (mProgress->SubTotal() != 0)
        mCounter += total - mProgress->SubTotal();
    mProgress->SubTotal(total);
}

void PassProgress::PassOver(const FormatLines &lines, std::int32_t sweeps) {
    UpdateProgressTotal(lines);
    for (std::int32_t sweep = 0; sweep < sweeps; ++sweep)
        TickProgress(lines.Count());
}

void PassProgress::Report() {
    // TickProgress calls this before it counts, so the very first tick, at 0, qualifies.
    if (mCounter % 100 == 0 && mProgress->Running())
        mProgress->Notify("Formatting...", mCounter, "", -1);
}

} // namespace Sorvane
