// The frame-rate readout shows only in developer mode, and counts real frame time.
#include <gtest/gtest.h>

#include "devtools/DeveloperMode.h"
#include "devtools/FrameRateReadout.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace snowbridge {
namespace {

// DeveloperMode::SetForRun is static, so its value would outlive one test and reach the next;
// TearDown puts it back to off.
class FrameRateReadoutTest : public engine::testing::EngineTest {
  protected:
    void TearDown() override { DeveloperMode::SetForRun(false); }
    void Frames(int n, float seconds) {
        for (int i = 0; i < n; ++i) engine.Step(seconds);
    }
};

TEST_F(FrameRateReadoutTest, TheFigureIsFramesOverRealSecondsRounded) {
    struct Case {
        int frames;
        double seconds;
        const char* text;
    };
    const Case cases[] = {{30, 0.5, "60 fps"},
                          {29, 0.5, "58 fps"},
                          {16, 0.53, "30 fps"},
                          {0, 0.0, "-- fps"},
                          {5, 0.0, "-- fps"}};
    for (const Case& c : cases) EXPECT_EQ(FrameRateReadout::TextFor(c.frames, c.seconds), c.text) << c.frames;
}

TEST_F(FrameRateReadoutTest, ItShowsInDeveloperModeOnlyAndFollowsTheFrameTime) {
    FrameRateReadout& readout = FrameRateReadout::Build(scene());
    // 40 frames of 1/60 s are about 0.67 s, more than the half second a figure needs, so the empty
    // label proves that hidden time writes nothing.
    Frames(40, 1.f / 60.f);
    ASSERT_TRUE(readout.box);
    EXPECT_FALSE(readout.box->activeSelf()) << "shown outside developer mode";
    EXPECT_EQ(readout.label->text, "");

    DeveloperMode::SetForRun(true);
    Frames(1, 1.f / 60.f);
    EXPECT_TRUE(readout.box->activeSelf());
    EXPECT_EQ(readout.label->text, "-- fps") << "a figure before half a second has been counted";
    // With the frame before, this makes 31 frames or about 0.52 s, just enough to complete the
    // half second.
    Frames(30, 1.f / 60.f);
    EXPECT_EQ(readout.label->text, "60 fps");
    // Slow frames, 20 a second: the second half second holds only them.
    Frames(25, 0.05f);
    // 25 frames of 0.05 s are 1.25 s, room for two counts, so one that began with a leftover fast
    // frame has been replaced.
    EXPECT_EQ(readout.label->text, "20 fps");

    DeveloperMode::SetForRun(false);
    // The box follows the switch when a frame runs.
    Frames(1, 1.f / 60.f);
    EXPECT_FALSE(readout.box->activeSelf());
}

}  // namespace
}  // namespace snowbridge
