/*
 * Decides whether a run keeps its given seed or draws one, logging only a drawn seed.
 */
#include "app/RunSeed.h"

#include <random>

namespace snowbridge::app {

bool DrawsFreshSeed(const Options& o) {
    return !o.seedGiven && !o.headless && o.screenshot.empty() && o.dumpUi.empty() && o.dumpCourse.empty() &&
           o.script.empty() && o.simulate.racesPerLevel == 0;
}

std::uint64_t EntropySeed() {
    std::random_device device;
    const std::uint64_t high = device();
    // Keeps 48 bits: the low 16 of the first draw above the 32 of the second.
    return (high << 32 | device()) & 0xffffffffffffull;
}

std::uint64_t ChooseSeed(const Options& o, const std::function<std::uint64_t()>& draw,
                         const std::function<void(std::uint64_t)>& log) {
    if (!DrawsFreshSeed(o)) return o.seed;
    const std::uint64_t seed = draw();
    if (log) log(seed);
    return seed;
}

}  // namespace snowbridge::app
