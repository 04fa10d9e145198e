/*
 * Starts an engine on a preference file with chosen contents and checks what loading repairs, what
 * it reports and what it leaves on disk. Start writes the file, builds the engine over it and
 * loads the data manager; the tests then read the record, the preferences, the log and the folder.
 * The engine has to be shut down before the file is replaced or its final contents are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "progress/DataManager.h"
#include "progress/StoredLimits.h"
#include "support/TempFolder.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so comparisons are byte for byte.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store on disk in a folder of its own, loaded by a data manager as the game starts.
class StoredRepairTest : public ::testing::Test {
  protected:
    void Start(const std::string& fileText) {
        // Ends the previous engine first, so that it cannot write its old values over the new
        // file. This lets a test call Start once per case.
        engine.reset();
        std::ofstream(dir / "prefs.json", std::ios::binary) << fileText;
        engine::EngineConfig cfg;
        cfg.echoLog = false;
        cfg.prefsPath = (dir / "prefs.json").string();
        engine.emplace(std::move(cfg));
        DataManager& m =
            engine->scenes().activeScene().CreateGameObject("Services").AddComponent<DataManager>();
        m.LoadData();
        manager = &m;
    }
    ::snowbridge::testing::TempFolder folder_{"sb_repair"};
    // Taken from folder_, which therefore has to be declared before it. The engine comes later
    // still, so it is destroyed before the folder object.
    fs::path dir = folder_.path();
    std::optional<engine::Engine> engine;
    // Owned by the engine's scene, so it dangles once the engine is reset, until Start sets it
    // again.
    DataManager* manager = nullptr;
};

TEST_F(StoredRepairTest, ARecordWithOneBadFieldKeepsTheRestAndItsTextIsCopiedAsideBeforeTheFirstSave) {
    const std::string record = R"({"coinCollected":4000,"skinUsed":8,"skinCollected":[0,3,6]})";
    // The record is stored as a string inside the file's JSON, so dump() adds the quotes and
    // escapes that it needs.
    Start(R"({"version":1,"strings":{"PlayerData":)" + nlohmann::json(record).dump() + "}}");
    EXPECT_EQ(manager->playerData.coinCollected, 4000);
    EXPECT_EQ(manager->playerData.skinUsed, PlayerSkin::Skin_0);
    EXPECT_EQ(manager->playerData.skinCollected,
              (std::vector<PlayerSkin>{PlayerSkin::Skin_0, PlayerSkin::Skin_3, PlayerSkin::Skin_6}));
    const fs::path copy = dir / "prefs.json.PlayerData-1";
    EXPECT_EQ(ReadFile(copy), record);
    EXPECT_TRUE(engine->log().HasError(copy.string()));
    EXPECT_TRUE(engine->log().HasError("skinUsed"));

    manager->playerData.AddGem(1);
    engine->Step();
    // Shutting the engine down comes before reading the file, so that the read sees the finished
    // save: 4000 + 1 gold, and skin 0 in place of the unknown 8.
    engine.reset();
    const auto stored = nlohmann::json::parse(ReadFile(dir / "prefs.json"))["strings"]["PlayerData"];
    EXPECT_EQ(stored, R"({"coinCollected":4001,"skinUsed":0,"skinCollected":[0,3,6]})");
    EXPECT_EQ(ReadFile(copy), record) << "the copy outlives the save";
}

TEST_F(StoredRepairTest, ASoundRecordLeavesNoCopy) {
    Start(R"({"version":1,"strings":{"PlayerData":"{\"coinCollected\":7}"}})");
    EXPECT_EQ(manager->playerData.coinCollected, 7);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.PlayerData-1"));
    // Missing keys alone are no fault: a record holding only its gold loads without an error.
    EXPECT_EQ(engine->log().ErrorCount(), 0);
}

TEST_F(StoredRepairTest, SavedLevelsAndNamesOutsideTheirBoundsAreWrittenBackInsideWithAnError) {
    struct Case {
        const char* ints;
        const char* name;
        int level;
        std::string wantName;
        bool error;
    };
    const std::string longName(100000, 'n');
    // 999999 passes untouched and 1000000 is cut, so the bound itself is allowed. Names are cut at
    // 16 characters, not bytes: the nine pairs of three-byte characters keep eight pairs, 48 bytes
    // in UTF-8. The escaped \n becomes a real line break when the file is parsed, and is then
    // removed from the name.
    const Case cases[] = {
        {R"("Level":2147483647)", "Ann", StoredLimits::kMaxLevel, "Ann", true},
        {R"("Level":1000000)", "Ann", StoredLimits::kMaxLevel, "Ann", true},
        {R"("Level":-5)", "Ann", 0, "Ann", true},
        {R"("Level":-2147483648)", "Ann", 0, "Ann", true},
        {R"("Level":999999)", "Ann", 999999, "Ann", false},
        {R"("Level":0)", longName.c_str(), 0, std::string(16, 'n'), true},
        {R"("Level":3)", "雪球雪球雪球雪球雪球雪球雪球雪球雪球", 3, "雪球雪球雪球雪球雪球雪球雪球雪球", true},
        {R"("Level":3)", "line\\nbreak", 3, "linebreak", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ints);
        Start(std::string(R"({"version":1,"ints":{)") + c.ints + R"(},"strings":{"player_name":")" + c.name +
              "\"}}");
        // The default of -1 is outside the allowed range, so a missing entry cannot pass for level
        // 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), c.level);
        EXPECT_EQ(engine::PlayerPrefs::GetString("player_name"), c.wantName);
        EXPECT_EQ(engine->log().ErrorCount() > 0, c.error);
    }
}

TEST(StoredLimitsTest, ClampLevelHoldsEveryValueThatCanBeStoredOrTyped) {
    // The argument is wider than int, so even the ends of the 64-bit range are clamped rather than
    // cut down to some other number first.
    EXPECT_EQ(StoredLimits::ClampLevel(-9223372036854775807LL - 1), 0);
    EXPECT_EQ(StoredLimits::ClampLevel(9223372036854775807LL), StoredLimits::kMaxLevel);
    EXPECT_EQ(StoredLimits::ClampLevel(41), 41);
}

}  // namespace
}  // namespace snowbridge
