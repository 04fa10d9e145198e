#pragma once
// One headless race from a fresh engine, as `snowbridge --headless` plays it.
#include <string>

#include "app/RaceRun.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"

namespace snowbridge::testing {

// Presses the home screen's start button as a finger would; the release goes with the next frame.
inline void PressStart(engine::Engine& engine) {
    const engine::Transform* start = CanvasManager::ins->panelHome->transform().Find("BtnStart");
    ASSERT_NE(start, nullptr);
    const engine::Vec2 at = start->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    engine.input().MouseDown(at);
    engine.Step();
    engine.input().MouseUp(at);
}

// The bot plays from the start of the app (it taps start itself); without it the start button is
// pressed for the player once the home screen shows, and the script, if any, runs from that press.
inline app::RaceSummary PlayOneRace(int level, std::uint64_t seed, bool autoplay,
                                    const std::string& script = {}, std::int64_t frameLimit = 60 * 300) {
    engine::Engine engine(SeededConfig(seed));
    engine::PlayerPrefs::SetInt("Level", level);
    StartApp(engine);
    if (!autoplay) {
        EXPECT_TRUE(RunUntilHome(engine));
        PressStart(engine);
    }
    app::RunSetup setup;
    setup.seed = seed;
    setup.autoplay = autoplay;
    setup.script = script;
    setup.frameLimit = frameLimit;
    return app::PlayRun(engine, setup);
}

}  // namespace snowbridge::testing
