#pragma once
// The seed of a run. A window played without --seed draws a new one at every start, so the same race is
// not dealt again each time; it is logged so that a race worth seeing again can be replayed. Runs that
// must come out the same every time (--seed, headless, screenshots, UI dumps, scripts) keep theirs.
#include <cstdint>
#include <functional>

#include "app/Options.h"

namespace snowbridge::app {

bool DrawsFreshSeed(const Options& o);
// A seed from the machine's entropy source.
std::uint64_t EntropySeed();
// `o.seed` after the choice; `draw` stands in for the entropy source in tests. Says the drawn seed on `log`.
std::uint64_t ChooseSeed(const Options& o, const std::function<std::uint64_t()>& draw,
                         const std::function<void(std::uint64_t)>& log);

}  // namespace snowbridge::app
