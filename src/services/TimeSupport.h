#pragma once
// TimeSupport: the device's local clock in whole seconds and days since 1970-01-01 00:00. Not for game
// logic (which runs in game time); kept for day counts.
#include <cstdint>
#include <functional>

namespace snowbridge {

struct TimeSupport {
    // Whole seconds from 1970-01-01 00:00 to the local current time, fraction dropped.
    static int CurrentTimeInSecond();
    // CurrentTimeInSecond / 86400.
    static int GetDayCurrent();

    // Local seconds since 1970 as the clock reads them; replaced in tests.
    static inline std::function<std::int64_t()> localClock;
};

}  // namespace snowbridge
