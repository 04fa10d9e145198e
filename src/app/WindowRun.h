#pragma once
// The game in a window: races played one after another in real time, capped at 60 frames a second,
// until the window closes or the run's time is up; or, with --screenshot, on the fixed headless step
// in a hidden window when there is no display, writing one frame as PNG.
#include "app/Options.h"
#include "app/RaceRun.h"

namespace engine {
class Engine;
}

namespace snowbridge::app {

// Returns the exit code; `summary` is the last race's.
int RunInWindow(engine::Engine& engine, const Options& options, RaceSetup setup, bool timeLimited,
                RaceSummary& summary);

}  // namespace snowbridge::app
