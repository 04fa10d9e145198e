#pragma once
// The game in a window: in real time, capped at 60 frames a second, until the window closes or the
// run's time is up; or, with --screenshot, on the fixed headless step (in a hidden window when there is
// no display), writing one frame as PNG.
#include <functional>

#include "app/Options.h"
#include "app/RaceRun.h"

namespace engine {
class Engine;
}

namespace snowbridge::app {

// Returns the exit code; `summary` describes the last race that ended. `atShot` runs when the frame of
// --screenshot-at is written (the UI dump of that moment).
int RunInWindow(engine::Engine& engine, const Options& options, RunSetup setup, RaceSummary& summary,
                const std::function<void()>& atShot);

}  // namespace snowbridge::app
