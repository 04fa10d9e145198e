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
    EXPECT_EQ(After(s, 14.0, RenderScale::kFramesToJudge - 1), 1.f) << "judges only a full second of frames";
    EXPECT_EQ(After(s, 14.0, 1), RenderScale::kSteps[1]);
    // Still too slow: on down, a notch a second, never below the last notch.
    EXPECT_EQ(After(s, 14.0, RenderScale::kFramesToJudge), RenderScale::kSteps[2]);
    EXPECT_EQ(After(s, 30.0, 100 * RenderScale::kFramesToJudge),
              RenderScale::kSteps[std::size(RenderScale::kSteps) - 1]);
    // Fast again: back up to full, a notch at a time.
    EXPECT_EQ(After(s, 2.0, RenderScale::kFramesToJudge),
              RenderScale::kSteps[std::size(RenderScale::kSteps) - 2]);
    EXPECT_EQ(After(s, 2.0, 100 * RenderScale::kFramesToJudge), 1.f);
}

TEST(RenderScaleTest, FarOverTheBudgetItGoesStraightToTheNotchWhoseAreaFits) {
    struct Case {
        double ms;
        float expected;
    };
    // Budget 13 ms: 14 x 0.85^2 = 10.1; 30 x 0.65^2 = 12.7 (0.75 would leave 16.9); 60 ms fits no notch.
    for (const Case c : {Case{14.0, 0.85f}, Case{30.0, 0.65f}, Case{60.0, 0.5f}}) {
        SCOPED_TRACE(c.ms);
        RenderScale s;
        EXPECT_EQ(After(s, c.ms, RenderScale::kFramesToJudge), c.expected);
    }
    // From a smaller picture it judges by the area relative to that one: 20 ms at 0.75 needs 0.55.
    RenderScale s;
    After(s, 14.0, RenderScale::kFramesToJudge);
    After(s, 14.0, RenderScale::kFramesToJudge);
    ASSERT_EQ(s.scale(), 0.75f);
    EXPECT_EQ(After(s, 20.0, RenderScale::kFramesToJudge), 0.55f);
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
