/*
 * Checks the two shared music loops on their raw samples: name, length, loudness and smoothness.
 * One pass over a clip gathers the peak, the sum of squares and the largest step between
 * neighbours, and the limits are tested once the pass is done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Music.h"

namespace snowbridge::content {
namespace {

TEST(MusicLoopsTest, EachLoopIsQuietAudibleWholeBarsAndRepeatsWithoutAClick) {
    const Music& music = Music::Shared();
    struct Case {
        const engine::AudioClipPtr& clip;
        const char* name;
        double bpm;
    };
    // The tempo fixes the expected length: 16 beats last 13.714 s at 70 bpm and 9.6 s at 100 bpm.
    const Case cases[] = {{music.home, "music_home", 70.0}, {music.race, "music_race", 100.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->name(), c.name);
        // Four bars of four beats.
        EXPECT_NEAR(c.clip->length(), 16.0 * 60.0 / c.bpm, 1e-3);
        const auto& x = c.clip->samples();
        float peak = 0.f, jump = 0.f;
        double squares = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_TRUE(std::isfinite(x[i])) << i;
            peak = std::max(peak, std::abs(x[i]));
            // Summed in double, because adding so many small squares in float would lose
            // precision.
            squares += static_cast<double>(x[i]) * x[i];
            // The loop's end runs into its start: that join counts as one more step.
            jump = std::max(jump, std::abs(x[i] - x[i == 0 ? x.size() - 1 : i - 1]));
        }
        EXPECT_NEAR(peak, Music::kPeak, 1e-4) << "under the effects, which peak at 0.8";
        EXPECT_GT(std::sqrt(squares / static_cast<double>(x.size())), 0.02) << "no long silences";
        EXPECT_LT(jump, 0.1f) << "a calm loop has no click anywhere, the join included";
    }
}

}  // namespace
}  // namespace snowbridge::content
