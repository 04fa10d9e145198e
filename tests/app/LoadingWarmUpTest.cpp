// What the loading screen makes ahead: once it is done, neither the home screen nor a race's first
// seconds add a glyph to an atlas (each added glyph is an upload of the whole atlas, a grown one a
// new texture), in languages of every script the game draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/LoadingWarmUp.h"
#include "devtools/AutoPilot.h"
#include "platform/UiBuilder.h"
#include "platform/WorldLabels.h"
#include "support/GameFixture.h"

namespace snowbridge::testing {
namespace {

constexpr int kW = 540, kH = 1170;

struct Atlases {
    std::uint64_t ui = 0, labels = 0;
    int uiHeight = 0, labelsHeight = 0;
};

class LoadingWarmUpTest : public ::testing::TestWithParam<const char*> {
  protected:
    LoadingWarmUpTest() : engine(SeededConfig(3)) {}

    // One frame as the window draws it: the UI, then the names over it.
    void Draw() {
        list_.quads.clear();
        ui_.Build(list_);
        labels_.Prepend(engine, kW, kH, list_);
    }
    Atlases Now() const {
        Atlases a;
        if (const platform::UiTexturePtr t = ui_.glyphTexture()) a = {t->version, 0, t->height, 0};
        if (const platform::UiTexturePtr t = labels_.glyphTexture()) {
            a.labels = t->version;
            a.labelsHeight = t->height;
        }
        return a;
    }

    // Plays the loading screen, making ahead every 20th frame as `prepareAhead` says; the frames it took.
    int Load(const std::function<void(platform::UiDrawList&)>& prepareAhead) {
        engine::PlayerPrefs::SetString("SETTING_LANG", GetParam());
        StartApp(engine);
        platform::UiDrawList prepared;
        int frames = 0;
        for (; frames < 600; ++frames) {
            const Panel_Loading* loading = Panel_Loading::Instance();
            if (loading && loading->isLoadingDone) break;
            engine.Step();
            Draw();
            if (frames % 20 == 19) prepareAhead(prepared);
        }
        return frames;
    }
    // The home screen and a race's first seconds make no glyph beyond what `warm` holds.
    void ExpectNothingMadeAfter(const Atlases& warm) {
        engine::GameObject& bot = engine.scenes().activeScene().CreateGameObject("AutoPilot");
        bot.AddComponent<AutoPilot>();
        engine::DontDestroyOnLoad(bot);
        int home = 0;
        for (; home < 900 && !(GameManager::ins && GameManager::ins->isGamePlaying); ++home) {
            engine.Step();
            Draw();
        }
        ASSERT_LT(home, 900) << "the race never started";
        for (int i = 0; i < 5 * 60; ++i) {
            engine.Step();
            Draw();
            const Atlases now = Now();
            ASSERT_EQ(now.ui, warm.ui) << "a screen text made a glyph " << i << " frames into the race";
            ASSERT_EQ(now.labels, warm.labels) << "a name made a glyph " << i << " frames into the race";
        }
        EXPECT_EQ(Now().uiHeight, warm.uiHeight);
        EXPECT_EQ(Now().labelsHeight, warm.labelsHeight);
    }

    engine::Engine engine;
    platform::UiBuilder ui_;
    platform::WorldLabels labels_;
    platform::UiDrawList list_;
};

TEST_P(LoadingWarmUpTest, AfterLoadingTheHomeScreenAndARaceMakeNoGlyph) {
    const int frames = Load([&](platform::UiDrawList& out) { app::PrepareAhead(engine, ui_, labels_, out); });
    ASSERT_LT(frames, 600) << "the loading screen never finished";
    ASSERT_TRUE(labels_.glyphTexture()) << "the racers' names were not made ahead";
    ExpectNothingMadeAfter(Now());
}

// A loading screen short of time makes it a slice a frame: each slice gets further, and the last leaves
// as much made as one go would have.
TEST_P(LoadingWarmUpTest, MadeASliceAtATimeItEndsAsMadeAtOnce) {
    int slices = 0, cut = 0;
    const int frames = Load([&](platform::UiDrawList& out) {
        // Out of time as soon as it asks, each 20th frame until it is done (no frame passes between).
        for (int i = 0; i < 10000; ++i) {
            ++slices;
            if (app::PrepareAhead(engine, ui_, labels_, out, [] { return true; })) return;
            ++cut;
        }
        FAIL() << "the slices never ended";
    });
    ASSERT_LT(frames, 600) << "the loading screen never finished";
    EXPECT_GT(cut, 1) << "the work was not cut into slices";
    ASSERT_TRUE(labels_.glyphTexture()) << "the racers' names were not made ahead";
    ExpectNothingMadeAfter(Now());
}

INSTANTIATE_TEST_SUITE_P(Scripts, LoadingWarmUpTest, ::testing::Values("EN", "RU", "VI", "ZH", "JP", "KR"));

}  // namespace
}  // namespace snowbridge::testing
