/*
 * Reads local time from localClock when set, otherwise from the device.
 */
#include "services/TimeSupport.h"

#include <ctime>

namespace snowbridge {

namespace {

std::int64_t DeviceLocalSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The zone offset puts local midnight on a multiple of 86400: 22:00 UTC at UTC+2 is 79200 +
    // 7200 = 86400, day 1.
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

}  // namespace

int TimeSupport::CurrentTimeInSecond() {
    return static_cast<int>(localClock ? localClock() : DeviceLocalSeconds());
}

int TimeSupport::GetDayCurrent() {
    return CurrentTimeInSecond() / 86400;
}

}  // namespace snowbridge
