/*
 * Each deadline counts from the end of the previous wait, so a late frame is not made up by
 * shorter ones after it.
 */
#include "app/FramePacer.h"

#include <utility>

namespace snowbridge::app {

FramePacer::FramePacer(double period, std::function<double()> now, std::function<void(double)> sleep)
    : period_(period), now_(std::move(now)), sleep_(std::move(sleep)) {}

double FramePacer::Wait() {
    double now = now_();
    if (!start_) {
        start_ = now;
        return period_;
    }
    const double deadline = *start_ + period_;
    // With a 16.7 ms period and 5 ms used, this sleeps 10.2 ms.
    if (deadline - now > kWakeEarly) {
        sleep_(deadline - now - kWakeEarly);
        now = now_();
    }
    while (now < deadline) {
        sleep_(0.0);
        now = now_();
    }
    const double seconds = now - *start_;
    start_ = now;
    return seconds;
}

}  // namespace snowbridge::app
