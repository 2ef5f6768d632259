#pragma once

#include <chrono>

#include <time.h>

namespace Sorvane {

// A monotonic clock read from the kernel's last tick instead of the processor's
// counter: a few nanoseconds a reading instead of tens, at a resolution of a
// few milliseconds. For pacing what a person sees, read on every step of a
// long run.
struct CoarseClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CoarseClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec reading{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &reading);
        return time_point(std::chrono::seconds(reading.tv_sec) +
                          std::chrono::nanoseconds(reading.tv_nsec));
    }
};

} // namespace Sorvane
