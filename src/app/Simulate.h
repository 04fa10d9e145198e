#pragma once
// The balance simulator: --simulate N --levels A-B plays N bot races on each level, seeds --seed to
// --seed + N - 1, several at once, and prints a table per level on standard output (the progress goes
// to the error stream), and the same as JSON with --simulate-json.
#include <functional>

#include "app/Options.h"

namespace snowbridge::app {

// `runGame` plays one run of the game for the options it is given (the app's own headless run), so each
// simulated race is exactly `--headless --autoplay --level L --seed S` in a fresh data folder.
int Simulate(const Options& options, const std::function<int(const Options&)>& runGame);

}  // namespace snowbridge::app
