#include <gtest/gtest.h>

#include <vector>

#include "platform/RenderScale.h"

namespace {

using platform::RenderScale;

float After(RenderScale& s, double ms, int frames) {
    for (int i = 0; i < frames; ++i) s.AddFrame(ms);
    return s.scale();
}

TEST(RenderScaleTest, SlowFramesStepTheSceneDownAndFastOnesBackUp) {
    RenderScale s;
    EXPECT_EQ(s.scale(), 1.f) << "starts sharp";
    EXPECT_EQ(After(s, 30.0, RenderScale::kFramesToJudge - 1), 1.f) << "judges only a full second of frames";
    EXPECT_EQ(After(s, 30.0, 1), RenderScale::kSteps[1]);
    // Still too slow: on down, a notch a second, never below the last notch.
    EXPECT_EQ(After(s, 30.0, RenderScale::kFramesToJudge), RenderScale::kSteps[2]);
    EXPECT_EQ(After(s, 30.0, 100 * RenderScale::kFramesToJudge),
              RenderScale::kSteps[std::size(RenderScale::kSteps) - 1]);
    // Fast again: back up to full.
    EXPECT_EQ(After(s, 2.0, 100 * RenderScale::kFramesToJudge), 1.f);
}

TEST(RenderScaleTest, AFrameTimeJustOverTheBudgetSettlesInsteadOfFlickering) {
    // A notch down brings 14 ms to about 10 ms; stepping back up would bring it over the budget again.
    RenderScale s;
    std::vector<float> seen;
    for (int second = 0; second < 20; ++second) {
        const float k = s.scale();
        After(s, 14.0 * k * k, RenderScale::kFramesToJudge);
        seen.push_back(s.scale());
    }
    EXPECT_EQ(seen.front(), RenderScale::kSteps[1]);
    for (float v : seen) EXPECT_EQ(v, RenderScale::kSteps[1]);
}

TEST(RenderScaleTest, APinnedScaleNeverMoves) {
    RenderScale s(0.6f);
    EXPECT_TRUE(s.pinned());
    EXPECT_EQ(After(s, 50.0, 10 * RenderScale::kFramesToJudge), 0.6f);
    EXPECT_EQ(After(s, 1.0, 10 * RenderScale::kFramesToJudge), 0.6f);
}

}  // namespace
