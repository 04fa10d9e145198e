/*
 * Checks the course dump and the command line that asks for it. The first test builds level 3
 * through the fixture and compares the JSON with the live MapManager and with known names and
 * counts. The second hands argument lists straight to the parser, with no game running.
 */
#include <gtest/gtest.h>

#include "app/CourseDump.h"
#include "app/Options.h"
#include "level/MapManager.h"
#include "support/GameFixture.h"

namespace snowbridge {
namespace {

class CourseDumpTest : public testing::GameTest {
  protected:
    CourseDumpTest() : GameTest(3) {}
};

TEST_F(CourseDumpTest, DescribesTheBuiltCourseInCourseOrder) {
    StartLevel(3);
    // The level has to be built first: the checks compare the dump with what MapManager holds
    // after StartLevel.
    const nlohmann::ordered_json d = app::DumpCourse(3);
    EXPECT_EQ(d["level"], 3);
    EXPECT_EQ(d["randomPos"], MapManager::ins->randomPos);
    // An assertion rather than an expectation, so a wrong size ends the test before elements are
    // read by position.
    ASSERT_EQ(d["layout"].size(), MapManager::ins->mapRegister.size());
    EXPECT_EQ(d["layout"][0]["element"], "Island");
    EXPECT_EQ(d["layout"].back()["element"], "EndGame");

    const auto& islands = d["islands"];
    ASSERT_EQ(islands.size(), 5u);
    EXPECT_EQ(islands[0]["name"], "step_0");
    // The JSON library compares numbers by value, so the whole 0 here matches a 0.0 in the dump.
    EXPECT_EQ(islands[0]["position"], nlohmann::ordered_json::array({0, 0, -4.5}));
    EXPECT_EQ(islands.back()["endIsland"], true);
    EXPECT_EQ(islands.back()["booster"], false);

    const auto& bridges = d["bridges"];
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges[0]["name"], "Bridge_1_Player_0");
    EXPECT_EQ(bridges[0]["kind"], "Normal");
    EXPECT_EQ(bridges[0]["kindValue"], 0);
    EXPECT_EQ(bridges[0]["stepNext"], 1);
    EXPECT_EQ(bridges[0]["arrow"], true);
    EXPECT_EQ(bridges[1]["arrow"], false);
    // Without this flag the loop would pass unnoticed on a course that has no elevator.
    bool sawElevator = false;
    for (const auto& b : bridges)
        if (b["kind"] == "Elevator") {
            sawElevator = true;
            EXPECT_EQ(b["arrow"], false);
        }
    EXPECT_TRUE(sawElevator);

    const auto& stages = d["stages"];
    ASSERT_EQ(stages.size(), 4u);  // Four snow-fed entries; the elevator is not a stage.
    // A stage is a list of bridge names, here the four players' bridges in player order.
    EXPECT_EQ(stages[0], nlohmann::ordered_json::array({"Bridge_1_Player_0", "Bridge_1_Player_1",
                                                        "Bridge_1_Player_2", "Bridge_1_Player_3"}));
}

TEST(OptionsTest, ReadsLevelAndDumpCourseAndRejectsBadValues) {
    // The list starts with the first option; there is no program name in front.
    auto ok = app::ParseOptions({"--headless", "--level", "7", "--seed", "9", "--dump-course", "out.json"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.level, 7);
    EXPECT_EQ(ok.options.seed, 9u);
    EXPECT_EQ(ok.options.dumpCourse, "out.json");

    // In turn: a level and a time that are not numbers, an option with its value left out, a
    // fraction where whole frames are counted, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--level", "x"}, {"--seconds", "abc"}, {"--seed"}, {"--frames", "1.5"}, {"--what"},
    };
    for (const auto& args : bad) EXPECT_FALSE(app::ParseOptions(args).error.empty()) << args[0];
}

}  // namespace
}  // namespace snowbridge
