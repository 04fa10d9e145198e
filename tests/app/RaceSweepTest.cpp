#include <gtest/gtest.h>

#include "app/RaceRun.h"
#include "content/GameContent.h"
#include "support/RaceFixture.h"

namespace snowbridge {
namespace {

// The bot on levels 0 to 9, ten seeds each: every race ends with a winner, every win pays and
// advances, and from level 2 on the computer racers are a real contest.
TEST(RaceSweep, EveryRaceEndsAndLaterLevelsAreAContest) {
    int laterWins = 0, laterLosses = 0, firstLevelWins = 0;
    for (int level = 0; level <= 9; ++level) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            const app::RaceSummary s = testing::PlayOneRace(level, seed, true);
            ASSERT_TRUE(s.winner.has_value());
            if (*s.winner == 0) {
                ASSERT_TRUE(s.multiplier.has_value());
                EXPECT_EQ(s.goldAfter - s.goldBefore, 100 * *s.multiplier);
                EXPECT_EQ(s.levelSaved, level + 1);
            } else {
                EXPECT_EQ(s.goldAfter, s.goldBefore);
                EXPECT_EQ(s.levelSaved, level);
            }
            EXPECT_GT(s.raceSeconds, 20.0);
            EXPECT_LT(s.raceSeconds, 90.0);
            if (level == 0) firstLevelWins += *s.winner == 0 ? 1 : 0;
            if (level >= 2) (*s.winner == 0 ? laterWins : laterLosses) += 1;
        }
    }
    EXPECT_GE(firstLevelWins, 8) << "a sensible player usually wins the first level";
    EXPECT_GT(laterWins, 0);
    EXPECT_GT(laterLosses, 0);
}

}  // namespace
}  // namespace snowbridge
