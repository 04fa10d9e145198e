#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RunSeed.h"

namespace snowbridge {
namespace {

TEST(RunSeedTest, OnlyAWindowRunWithoutSeedDrawsANewOneAndSaysIt) {
    struct Case {
        std::vector<std::string> args;
        std::uint64_t seed;  // The run's seed with the entropy source drawing 777.
    };
    const Case cases[] = {
        {{}, 777},
        {{"--autoplay"}, 777},
        {{"--level", "3", "--size", "600x900"}, 777},
        {{"--seed", "5"}, 5},
        {{"--seed", "1"}, 1},
        {{"--headless"}, 1},
        {{"--headless", "--autoplay"}, 1},
        {{"--headless", "--seed", "9"}, 9},
        {{"--screenshot", "/tmp/sb_seed_shot.png"}, 1},
        {{"--dump-ui", "/tmp/sb_seed_ui.json"}, 1},
        {{"--dump-course", "/tmp/sb_seed_course.json"}, 1},
        // The simulator's seed range starts at 1 unless given, so its tables repeat run after run.
        {{"--simulate", "3", "--levels", "0-1"}, 1},
        {{"--simulate", "3", "--seed", "40"}, 40},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const app::ParseResult parsed = app::ParseOptions(c.args);
        ASSERT_EQ(parsed.error, "");
        std::vector<std::uint64_t> logged;
        const std::uint64_t seed = app::ChooseSeed(
            parsed.options, [] { return std::uint64_t{777}; }, [&](std::uint64_t s) { logged.push_back(s); });
        EXPECT_EQ(seed, c.seed);
        // A drawn seed is always said; a kept one never.
        EXPECT_EQ(logged, c.seed == 777 ? std::vector<std::uint64_t>{777} : std::vector<std::uint64_t>{});
    }
}

TEST(RunSeedTest, TheEntropySourceGivesADifferentSeedAtEachStart) {
    // Two draws of 48 bits agree by chance once in 2^48.
    EXPECT_NE(app::EntropySeed(), app::EntropySeed());
}

}  // namespace
}  // namespace snowbridge
