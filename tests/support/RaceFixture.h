#pragma once
// One headless race from a fresh engine, as `snowbridge --headless` plays it.
#include <string>

#include "app/RaceRun.h"
#include "support/GameFixture.h"

namespace snowbridge::testing {

inline app::RaceSummary PlayOneRace(int level, std::uint64_t seed, bool autoplay, const std::string& script = {},
                                    std::int64_t frameLimit = 60 * 300) {
    engine::Engine engine(SeededConfig(seed));
    engine::PlayerPrefs::SetInt("Level", level);
    content::RegisterScenes(engine, SharedContent());
    engine.scenes().LoadSceneNow(0);
    app::RaceSetup setup;
    setup.seed = seed;
    setup.autoplay = autoplay;
    setup.script = script;
    setup.frameLimit = frameLimit;
    return app::PlayRace(engine, setup);
}

}  // namespace snowbridge::testing
