/*
 * Tests the list of racer names from the file to the random draw. The NamesAsset tests load the
 * shipped file or parse short texts, and check that good lists keep their content and that bad
 * ones are refused with a DataError naming file, line and field. The ListNameTest tests fill a
 * ListName by hand and draw from it, which needs the engine fixture for its log. Draws depend on
 * the engine's random state, so the same seed must give the same names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "content/NamesAsset.h"
#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "racers/HumanName.h"
#include "support/EngineFixture.h"

namespace snowbridge {
namespace {

TEST(NamesAsset, ShippedListHasThirtyDistinctNames) {
    auto names = content::LoadHumanName(content::DefaultAssetsDir());
    ASSERT_TRUE(names);
    const auto& list = names->info.listBotInfo;
    EXPECT_GE(list.size(), 30u);
    std::set<std::string> distinct;
    for (const Name& n : list) {
        EXPECT_FALSE(n.name.empty());
        EXPECT_EQ(n.nation.size(), 2u) << n.name;
        distinct.insert(n.name);
    }
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(distinct.size(), list.size());
}

TEST(NamesAsset, KeepsOrderAndNations) {
    // The second argument is just the name that errors give for the text; no such file has to
    // exist.
    auto names = content::ParseHumanName(
        R"({"names": [{"name": "Søren", "nation": "DK"}, {"name": "Pip", "nation": "GB"}]})", "names.json");
    ASSERT_EQ(names->info.listBotInfo.size(), 2u);
    EXPECT_EQ(names->info.listBotInfo[0].name, "Søren");
    EXPECT_EQ(names->info.listBotInfo[0].nation, "DK");
    EXPECT_EQ(names->info.listBotInfo[1].name, "Pip");
}

// One refused text and where the error must point. `line` counts from 1, while the index in
// `field` counts from 0, so names[1].name is the name of the second entry.
struct BadNames {
    const char* what;
    const char* text;
    int line;
    const char* field;
    const char* message;  // A part of the message.
};

void PrintTo(const BadNames& c, std::ostream* os) {
    *os << c.what;
}

class NamesAssetErrors : public ::testing::TestWithParam<BadNames> {};

TEST_P(NamesAssetErrors, NameFileLineAndField) {
    const BadNames& c = GetParam();
    try {
        content::ParseHumanName(c.text, "racers/names.json");
        // Reached only if the text was accepted. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "accepted " << c.text;
    } catch (const engine::data::DataError& e) {
        EXPECT_EQ(e.file(), "racers/names.json");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesAssetErrors,
    ::testing::Values(
        BadNames{"empty list", "{\n\"names\": []}", 2, "names", "at least one name"},
        BadNames{"no list", "{\n\"name\": []}", 2, "name", "unknown field"},
        BadNames{"empty name", "{\"names\": [\n{\"name\": \"\", \"nation\": \"NO\"}]}", 2, "names[0].name",
                 "non-empty"},
        BadNames{"padded name", "{\"names\": [\n{\"name\": \" Pip\", \"nation\": \"NO\"}]}", 2,
                 "names[0].name", "space"},
        BadNames{"long name", "{\"names\": [\n{\"name\": \"Bartholomew Frost\", \"nation\": \"NO\"}]}", 2,
                 "names[0].name", "longer than 14"},
        BadNames{"repeated name",
                 "{\"names\": [\n{\"name\": \"Pip\", \"nation\": \"NO\"},\n{\"name\": \"Pip\", \"nation\": "
                 "\"GB\"}]}",
                 3, "names[1].name", "already in the list"},
        BadNames{"missing nation", "{\"names\": [\n{\"name\": \"Pip\"}]}", 2, "names[0].nation", "missing"},
        BadNames{"bad nation", "{\"names\": [\n{\"name\": \"Pip\", \"nation\": \"Norway\"}]}", 2,
                 "names[0].nation", "two-letter"},
        BadNames{"misspelt field",
                 "{\"names\": [\n{\"name\": \"Pip\", \"nation\": \"NO\",\n\"nick\": \"P\"}]}", 3,
                 "names[0].nick", "unknown field"},
        BadNames{"not a string", "{\"names\": [\n{\"name\": 7, \"nation\": \"NO\"}]}", 2, "names[0].name",
                 "string"}));

// Fourteen characters of two bytes each still fit.
TEST(NamesAsset, LengthCountsCharactersNotBytes) {
    // In UTF-8 these 14 letters take 28 bytes, so a limit counted in bytes would refuse them. The
    // text below has 15 letters and must fail.
    EXPECT_NO_THROW(
        content::ParseHumanName(R"({"names": [{"name": "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "nation": "SE"}]})", "n"));
    EXPECT_THROW(content::ParseHumanName(R"({"names": [{"name": "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "nation": "SE"}]})", "n"),
                 engine::data::DataError);
}

TEST(NamesAsset, MissingFileIsNamed) {
    try {
        content::LoadHumanName("/nonexistent-snowbridge-assets");
        FAIL();
    } catch (const engine::data::DataError& e) {
        // Only the end of the path is compared, as the folder in front of it is the one passed in.
        EXPECT_NE(e.file().find("racers/names.json"), std::string::npos) << e.what();
    }
}

class ListNameTest : public engine::testing::EngineTest {};

TEST_F(ListNameTest, DrawsEveryEntryUniformly) {
    ListName list;
    for (const char* n : {"A", "B", "C", "D"}) list.listBotInfo.push_back({n, "NO"});
    std::map<std::string, int> seen;
    // 4000 draws from four names give 1000 each on average, with a standard deviation of about 27.
    // The bounds of 850 and 1150 lie more than five deviations away, so an even draw practically
    // never misses them.
    for (int i = 0; i < 4000; ++i) ++seen[list.GetRandomName()];
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [name, count] : seen) {
        EXPECT_GT(count, 850) << name;
        EXPECT_LT(count, 1150) << name;
    }
}

TEST_F(ListNameTest, SameSeedSameNames) {
    ListName list;
    for (const char* n : {"A", "B", "C", "D", "E"}) list.listBotInfo.push_back({n, "NO"});
    // Setting the seed again rewinds the sequence. The names are joined in the order drawn, so a
    // different order fails too.
    engine::Random::InitState(7);
    std::string first;
    for (int i = 0; i < 10; ++i) first += list.GetRandomName();
    engine::Random::InitState(7);
    std::string second;
    for (int i = 0; i < 10; ++i) second += list.GetRandomName();
    EXPECT_EQ(first, second);
}

TEST_F(ListNameTest, EmptyListGivesNothingAndSaysSo) {
    ListName list;
    // An empty list has no entry to pick. The caller gets an empty string and the log an error,
    // with no exception.
    EXPECT_EQ(list.GetRandomName(), "");
    EXPECT_TRUE(engine.log().HasError("name list is empty"));
}

}  // namespace
}  // namespace snowbridge
