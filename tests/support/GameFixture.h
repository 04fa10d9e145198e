#pragma once
// A game scene built from the real content, for tests that play with courses.
#include <gtest/gtest.h>

#include <memory>

#include "content/GameContent.h"
#include "devtools/DeveloperMode.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameManager.h"
#include "support/EngineFixture.h"
#include "ui/Panel_Loading.h"
#include "ui/SwitchScene.h"

namespace snowbridge::testing {

inline std::shared_ptr<const content::GameContent> SharedContent() {
    static std::shared_ptr<const content::GameContent> content =
        content::GameContent::Load(content::DefaultAssetsDir());
    return content;
}

// Runs frames until the loading screen is done and the fade that revealed the home screen has cleared,
// as a person waits before touching anything. False if that did not happen within `limit` frames.
inline bool RunUntilHome(engine::Engine& engine, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        const Panel_Loading* loading = Panel_Loading::Instance();
        const SwitchScene* fade = SwitchScene::Instance();
        if (loading && loading->isLoadingDone && !(fade && fade->busy()) && GameManager::ins &&
            GameManager::ins->isSetupDone)
            return true;
        engine.Step();
    }
    return false;
}

// The engine's scenes registered and the first scene loaded, as the app starts.
inline void StartApp(engine::Engine& engine) {
    content::RegisterScenes(engine, SharedContent());
    engine.scenes().LoadSceneNow(0);
}

// Developer mode for the life of a test, as --dev gives it for a run.
struct DeveloperRun {
    DeveloperRun() { DeveloperMode::SetForRun(true); }
    ~DeveloperRun() { DeveloperMode::SetForRun(false); }
    DeveloperRun(const DeveloperRun&) = delete;
    DeveloperRun& operator=(const DeveloperRun&) = delete;
};

inline engine::EngineConfig SeededConfig(std::uint64_t seed) {
    engine::EngineConfig c = engine::testing::QuietConfig();
    c.seed = seed;
    return c;
}

class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(std::uint64_t seed = 1) : engine(SeededConfig(seed)) {}

    // Saves `level`, starts the app and runs until the home screen is shown with the course built and
    // set up. A second call reloads the game scene, as the game does between levels.
    void StartLevel(int level) {
        engine::PlayerPrefs::SetInt("Level", level);
        if (!registered_) {
            registered_ = true;
            StartApp(engine);
            ASSERT_TRUE(RunUntilHome(engine)) << "the loading screen never gave way to the home screen";
        } else {
            engine.scenes().LoadScene("Main");
            engine.Step();
        }
        for (int i = 0; i < 300 && !(GameManager::ins && GameManager::ins->isSetupDone); ++i) engine.Step();
        ASSERT_TRUE(GameManager::ins && GameManager::ins->isSetupDone)
            << "the level never finished setting up";
    }

    // A press and release at a screen point (pixels, y up), a frame apart, as a finger would.
    void Tap(engine::Vec2 at) {
        engine.input().MouseDown(at);
        engine.Step();
        engine.input().MouseUp(at);
        engine.Step();
    }
    // Runs frames until the game scene has been rebuilt (a new game controller); -1 if not within `limit`.
    int FramesUntilReload(int limit) {
        const engine::Ref<GameManager> before = GameManager::ins;
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (GameManager::ins.get() != before.get()) return i;
        }
        return -1;
    }

    engine::Engine engine;

  private:
    bool registered_ = false;
};

}  // namespace snowbridge::testing
