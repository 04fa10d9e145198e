#pragma once
// FramePacer: holds a window's frames to at most one a period (1/60 s) by waiting out the rest of each
// frame. It sleeps most of the wait, waking a little before the deadline since an OS sleep ends late, and
// yields the rest, so a frame neither ends early nor waits past its deadline by a sleep's lateness.
#include <functional>
#include <optional>

namespace snowbridge::app {

class FramePacer {
  public:
    // `now` reads a steady clock in seconds; `sleep` sleeps about that many seconds (0 just yields).
    FramePacer(double period, std::function<double()> now, std::function<void(double)> sleep);

    // Waits until a period has passed since the last call ended, then returns the seconds since then:
    // the real time of the frame about to be stepped. The first call returns one period at once.
    double Wait();

    // The sleep is asked to end this long before the deadline; the rest is yielded away.
    static constexpr double kWakeEarly = 0.0015;

  private:
    double period_;
    std::function<double()> now_;
    std::function<void(double)> sleep_;
    std::optional<double> start_;
};

}  // namespace snowbridge::app
