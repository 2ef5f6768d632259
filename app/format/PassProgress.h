#pragma once

#include <cstdint>

namespace Sorvane {

class FormatLines;
class FormatOptions;
class Progress;

// The progress of one format run, shared by the reader, the passes and the
// writer. Every sweep over the lines calls UpdateProgressTotal once and
// TickProgress once per line; the reporter hears of every hundredth tick, and a
// cancel pressed meanwhile comes back from that tick as "Operation Aborted".
//
// Made without a reporter, it counts ticks and reports nothing.
class PassProgress {
public:
    PassProgress() = default;
    PassProgress(Progress &progress, const FormatOptions &options);

    // The number of physical lines read: the progress total until logical
    // lines exist.
    void RawCount(std::int32_t count) { mRawCount = count; }
    // Sets the reporter's sub total to one sweep per pass that will walk the
    // lines, times the number of lines, moving the tick counter along so the
    // ticks still to come stay the same.
    void UpdateProgressTotal(const FormatLines &lines);
    void TickProgress() {
        if (mProgress)
            Report();
        ++mCounter;
    }
    // A sweep whose options leave every line as it is passes over them all at
    // once; the ticks, and what the reporter hears, stay those of a walk.
    void TickProgress(std::int32_t lines) {
        if (mProgress) {
            for (std::int32_t line = 0; line < lines; ++line)
                TickProgress();
        } else if (lines > 0) {
            mCounter += lines;
        }
    }
    // A pass with nothing to do under the options: the ticks of its sweeps
    // over the lines, all at once.
    void PassOver(const FormatLines &lines, std::int32_t sweeps);
    std::int32_t Counter() const { return mCounter; }

private:
    // Tells the reporter of every hundredth tick.
    void Report();

    Progress *mProgress = nullptr;
    std::int32_t mSweeps = 0;
    std::int32_t mCounter = 0;
    std::int32_t mRawCount = 0;
};

} // namespace Sorvane
