/*
 * Checks the player record's JSON form in both directions, with no engine or store involved.
 * ToJson writes a fixed compact text, and FromJson gives back an optional record. Text that is not
 * a JSON object yields no record, while a bad field inside an object costs only that field. In
 * both cases the optional second argument receives the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/PlayerData.h"

namespace snowbridge {
namespace {

using S = PlayerSkin;

PlayerData Record(int coins, S used, std::vector<S> owned) {
    return PlayerData{coins, used, std::move(owned)};
}

TEST(PlayerDataJsonTest, WritesTheCompactFormWithKeysInOrder) {
    struct Case {
        PlayerData data;
        const char* json;
    };
    // An empty collection is written and read back empty: FromJson does not add Skin_0, which is
    // left to the data manager's load. Negative gold, the largest int and an unsorted skin list
    // also have to survive the round trip.
    const Case cases[] = {
        {Record(1250, S::Skin_3, {S::Skin_0, S::Skin_3}),
         R"({"coinCollected":1250,"skinUsed":3,"skinCollected":[0,3]})"},
        {PlayerData{}, R"({"coinCollected":0,"skinUsed":0,"skinCollected":[]})"},
        {Record(-40, S::Skin_7, {S::Skin_7, S::Skin_1, S::Skin_0}),
         R"({"coinCollected":-40,"skinUsed":7,"skinCollected":[7,1,0]})"},
        {Record(2147483647, S::Skin_0, {S::Skin_0}),
         R"({"coinCollected":2147483647,"skinUsed":0,"skinCollected":[0]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.data.ToJson(), c.json);
        auto back = PlayerData::FromJson(c.data.ToJson());
        ASSERT_TRUE(back) << c.json;
        EXPECT_EQ(*back, c.data) << c.json;
    }
}

TEST(PlayerDataJsonTest, MissingKeysKeepTheDefaultsAndOthersAreIgnored) {
    struct Case {
        const char* json;
        PlayerData want;
    };
    // Unknown keys, keys in another order and extra white space do no harm. The lowest int is
    // still in range and is taken as it is.
    const Case cases[] = {
        {"{}", PlayerData{}},
        {R"({"coinCollected":77})", Record(77, S::Skin_0, {})},
        {R"({"skinUsed":5})", Record(0, S::Skin_5, {})},
        {R"({"skinCollected":[2,4]})", Record(0, S::Skin_0, {S::Skin_2, S::Skin_4})},
        {R"({"level":9,"skinCollected":[1],"name":"x","coinCollected":3})",
         Record(3, S::Skin_0, {S::Skin_1})},
        {" {\n \"coinCollected\" : 12 ,\n \"skinUsed\" : 1 } ", Record(12, S::Skin_1, {})},
        {R"({"coinCollected":-2147483648})", Record(-2147483648, S::Skin_0, {})},
    };
    for (const Case& c : cases) {
        auto d = PlayerData::FromJson(c.json);
        ASSERT_TRUE(d) << c.json;
        EXPECT_EQ(*d, c.want) << c.json;
    }
}

TEST(PlayerDataJsonTest, ASkinListedTwiceIsKeptOnce) {
    auto d = PlayerData::FromJson(R"({"skinCollected":[3,0,3,3,1,0]})");
    ASSERT_TRUE(d);
    // The first mention of each skin sets its place: 3, 0, 3, 3, 1, 0 becomes 3, 0, 1.
    EXPECT_EQ(d->skinCollected, (std::vector<S>{S::Skin_3, S::Skin_0, S::Skin_1}));
}

TEST(PlayerDataJsonTest, TextThatIsNotAnObjectIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // 1e999 is well formed but too large for a double, so it is refused as not JSON rather than
    // clamped like other large amounts. The last three texts parse, but their top level is not an
    // object.
    const Case cases[] = {
        {"", "not JSON"},
        {"coins: 5", "not JSON"},
        {R"({"coinCollected":12)", "not JSON"},
        {R"({"coinCollected":1e999})", "not JSON"},
        {"[0,3]", "not a JSON object"},
        {"null", "not a JSON object"},
        {"1250", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(PlayerData::FromJson(c.json, &why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " gave: " << why;
    }
}

TEST(PlayerDataJsonTest, ABadFieldFallsBackAndTheGoodFieldsAreKept) {
    struct Case {
        const char* json;
        const char* reason;
        PlayerData want;
    };
    constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
    // Gold that is a number is brought to the nearest int: 12.5 becomes 12, and 2147483648 becomes
    // the maximum. Gold of another type falls back to 0. A skinUsed outside 0 to 7 falls back to
    // Skin_0. Bad entries in the collection are dropped one by one, and the reason gives the index
    // in the stored list, so [0,"3",2] names entry 1 and keeps 0 and 2.
    const Case cases[] = {
        {R"({"coinCollected":"1250","skinUsed":3,"skinCollected":[0,3]})",
         "coinCollected",
         {0, S::Skin_3, {S::Skin_0, S::Skin_3}}},
        {R"({"coinCollected":12.5,"skinUsed":3})", "coinCollected", {12, S::Skin_3, {}}},
        {R"({"coinCollected":2147483648,"skinUsed":1})", "coinCollected", {kMax, S::Skin_1, {}}},
        {R"({"coinCollected":-2147483649})", "coinCollected", {kMin, S::Skin_0, {}}},
        {R"({"coinCollected":18446744073709551615})", "coinCollected", {kMax, S::Skin_0, {}}},
        {R"({"coinCollected":4000,"skinUsed":8,"skinCollected":[0,2,5]})",
         "skinUsed",
         {4000, S::Skin_0, {S::Skin_0, S::Skin_2, S::Skin_5}}},
        {R"({"coinCollected":4000,"skinUsed":-1})", "skinUsed", {4000, S::Skin_0, {}}},
        {R"({"coinCollected":4000,"skinUsed":null})", "skinUsed", {4000, S::Skin_0, {}}},
        {R"({"coinCollected":4000,"skinCollected":3})", "skinCollected", {4000, S::Skin_0, {}}},
        {R"({"coinCollected":4000,"skinCollected":[0,"3",2]})",
         "skinCollected[1]",
         {4000, S::Skin_0, {S::Skin_0, S::Skin_2}}},
        {R"({"coinCollected":4000,"skinUsed":1,"skinCollected":[0,1,9,8]})",
         "skinCollected[3]",
         {4000, S::Skin_1, {S::Skin_0, S::Skin_1}}},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<PlayerData> d = PlayerData::FromJson(c.json, &why);
        // A record must come back even with a fault, so a caller has to look at the reason to
        // learn that something was repaired.
        ASSERT_TRUE(d) << c.json;
        EXPECT_EQ(*d, c.want) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " gave: " << why;
    }
    // Starts with text in it to show that a successful read clears the reason instead of leaving
    // an old one standing.
    std::string why = "left over";
    ASSERT_TRUE(PlayerData::FromJson(R"({"coinCollected":5})", &why));
    EXPECT_EQ(why, "") << "a sound record reports nothing";
}

}  // namespace
}  // namespace snowbridge
