/*
 * Runs a live data manager through loading, saving, skin queries and gold purchases, and checks
 * the record in memory against the text in the preference store. A typical test fills the store,
 * makes a manager with a starting record, calls LoadData and then compares both sides. That order
 * matters, since loading decides whether the stored or the starting record wins. The store, the
 * log and the random generator belong to the fixture's engine, so loops that reuse one engine
 * reset what an earlier case could leave behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "progress/DataManager.h"
#include "progress/ProgressFixture.h"

namespace snowbridge {
namespace {

using S = PlayerSkin;
using testing::ProgressTest;

PlayerData Record(int coins, S used, std::vector<S> owned) {
    return PlayerData{coins, used, std::move(owned)};
}

class DataManagerTest : public ProgressTest {};

TEST_F(DataManagerTest, FirstRunKeepsTheStartingRecordOwningSkin0AndWritesNothing) {
    // The starting record owns nothing, so the Skin_0 expected below can only have been added by
    // LoadData. The addition stays in memory: the store gets no entry and is not marked dirty.
    DataManager& m = Manager(Record(300, S::Skin_0, {}));
    m.LoadData();
    EXPECT_EQ(m.playerData, Record(300, S::Skin_0, {S::Skin_0}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::PLAYER_DATA));
    EXPECT_FALSE(engine.prefs().dirty());
}

TEST_F(DataManagerTest, LoadReplacesTheStartingRecordByTheStoredOne) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no entry.
        PlayerData start;
        PlayerData want;
    };
    // A stored record replaces the starting one as a whole. With only coinCollected 40 stored,
    // skinUsed becomes the default Skin_0, not the starting Skin_1. Skin_0 is added only to an
    // empty collection, so a stored [4] stays [4]. An empty stored text counts as no record and
    // leaves the starting one in place.
    const Case cases[] = {
        {"stored record", R"({"coinCollected":1250,"skinUsed":3,"skinCollected":[0,3]})",
         Record(10, S::Skin_1, {S::Skin_1}), Record(1250, S::Skin_3, {S::Skin_0, S::Skin_3})},
        {"stored empty collection", R"({"coinCollected":0,"skinUsed":0,"skinCollected":[]})",
         Record(10, S::Skin_1, {S::Skin_1}), Record(0, S::Skin_0, {S::Skin_0})},
        {"stored keys missing", R"({"coinCollected":40})", Record(10, S::Skin_1, {S::Skin_1}),
         Record(40, S::Skin_0, {S::Skin_0})},
        {"stored without skin 0", R"({"skinUsed":4,"skinCollected":[4]})", PlayerData{},
         Record(0, S::Skin_4, {S::Skin_4})},
        {"empty stored text", "", Record(10, S::Skin_1, {S::Skin_1}), Record(10, S::Skin_1, {S::Skin_1})},
        {"starting record with skins", nullptr, Record(5, S::Skin_2, {S::Skin_2}),
         Record(5, S::Skin_2, {S::Skin_2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString(PlayerPrefKeys::PLAYER_DATA, c.stored);
        // Saving clears the dirty mark left by the setup, so the check after LoadData sees only
        // what loading itself did.
        engine.prefs().Save();
        DataManager& m = Manager(c.start);
        m.LoadData();
        EXPECT_EQ(m.playerData, c.want);
        EXPECT_FALSE(engine.prefs().dirty()) << "loading never writes";
        // The old manager is destroyed and the engine stepped before the next case makes its own,
        // so that two managers do not compete to be the instance.
        engine::Destroy(m.gameObject());
        engine.Step();
    }
}

TEST_F(DataManagerTest, UnreadableStoredTextKeepsTheStartingRecordAndSaysSo) {
    // Three ways to be unreadable: an object cut short, a bare word, and valid JSON that is an
    // array instead of an object.
    const char* texts[] = {"{\"coinCollected\":", "hello", "[1,2,3]"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Without this, the error logged for the previous text would satisfy the first HasError
        // check for this one.
        engine.log().Clear();
        engine::PlayerPrefs::SetString(PlayerPrefKeys::PLAYER_DATA, text);
        engine.prefs().Save();
        DataManager& m = Manager(Record(300, S::Skin_0, {}));
        m.LoadData();
        EXPECT_EQ(m.playerData, Record(300, S::Skin_0, {S::Skin_0}));
        EXPECT_TRUE(engine.log().HasError("\"PlayerData\" is not a readable record"));
        EXPECT_TRUE(engine.log().HasError(text)) << "an in-memory store keeps the text in the log";
        EXPECT_EQ(Stored(), text) << "the stored text is left as it was";
        // The record stays usable.
        m.playerData.AddGem(5);
        // The first save after the failed load replaces the unreadable text: 300 + 5 gives 305,
        // with the Skin_0 that loading added.
        EXPECT_EQ(Stored(), R"({"coinCollected":305,"skinUsed":0,"skinCollected":[0]})");
        engine::DestroyImmediate(m.gameObject());
    }
}

TEST_F(DataManagerTest, SavedRecordLoadsBackTheSame) {
    // The skins are out of numeric order on purpose: 0, 6, 2 must come back in that order, not
    // sorted.
    const PlayerData record = Record(987654, S::Skin_6, {S::Skin_0, S::Skin_6, S::Skin_2});
    DataManager& m = Manager(record);
    m.SaveData();
    EXPECT_EQ(Stored(), R"({"coinCollected":987654,"skinUsed":6,"skinCollected":[0,6,2]})");
    // Blanks the live record, so that the equality below can only come from the stored text.
    m.playerData = PlayerData{};
    m.LoadData();
    EXPECT_EQ(m.playerData, record);
}

TEST_F(DataManagerTest, AddGemChangesTheGoldAndSavesAtOnce) {
    struct Case {
        int start;
        int gem;
        int want;
    };
    // Sums beyond the int range stop at its ends instead of wrapping: 2147483000 + 1000 would be
    // 2147484000 and is held at 2147483647. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {5000, -5000, 0},
        {0, 300, 300},
        {100, -5000, -4900},  // Callers check the balance; the record does not.
        {2147483000, 1000, 2147483647},
        {-2147483000, -1000, -2147483647 - 1},
    };
    DataManager& m = Manager();
    for (const Case& c : cases) {
        m.playerData.coinCollected = c.start;
        m.playerData.AddGem(c.gem);
        EXPECT_EQ(m.playerData.coinCollected, c.want);
        // No engine step or explicit save comes between AddGem and this check, so the call itself
        // must have written the record.
        EXPECT_EQ(Stored(), m.playerData.ToJson());
    }
}

TEST_F(DataManagerTest, AddGemWithoutADataManagerSavesNothingAndSaysSo) {
    // A bare record with no manager in the scene: the gold still changes in memory, but there is
    // nothing to save it through.
    PlayerData d;
    d.AddGem(50);
    EXPECT_EQ(d.coinCollected, 50);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::PLAYER_DATA));
    EXPECT_TRUE(engine.log().HasError("no data manager"));
}

TEST_F(DataManagerTest, PauseAndQuitSaveTheRecordResumeDoesNot) {
    DataManager& m = Manager(Record(1, S::Skin_0, {S::Skin_0}));
    engine.Step();
    // Loading must come first, because pause and quit write only a record that has been loaded.
    // The next test covers the case without it.
    m.LoadData();
    m.playerData.coinCollected = 42;
    engine.SetPaused(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::PLAYER_DATA));
    engine.SetPaused(true);
    EXPECT_EQ(Stored(), R"({"coinCollected":42,"skinUsed":0,"skinCollected":[0]})");
    // A new amount tells the save made by Quit apart from the one made by the pause.
    m.playerData.coinCollected = 43;
    engine.Quit();
    EXPECT_EQ(Stored(), R"({"coinCollected":43,"skinUsed":0,"skinCollected":[0]})");
}

// Closed during the loading screen, before the record was read: the live record is still the
// template's starting one and must not replace the stored progress.
TEST_F(DataManagerTest, PauseAndQuitBeforeTheRecordIsLoadedKeepTheStoredOne) {
    const std::string stored = R"({"coinCollected":600,"skinUsed":2,"skinCollected":[0,2]})";
    engine::PlayerPrefs::SetString(PlayerPrefKeys::PLAYER_DATA, stored);
    ASSERT_TRUE(engine.prefs().Save());
    // The starting record differs from the stored one in every field, so a write by pause or quit
    // would show in the comparison.
    DataManager& m = Manager(Record(0, S::Skin_0, {}));
    engine.Step();
    engine.SetPaused(true);
    engine.Quit();
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(m.loaded());
    EXPECT_FALSE(engine.prefs().dirty());
}

TEST_F(DataManagerTest, IsTheInstanceAndOutlivesTheScene) {
    // The next scene builds nothing, so a manager found after the load must be the one carried
    // over.
    engine.scenes().AddToBuild("next", [](engine::Scene&) {});
    DataManager& m = Manager();
    EXPECT_EQ(DataManager::Instance(), &m);
    engine.scenes().LoadSceneNow(0);
    engine.Step();
    EXPECT_EQ(DataManager::Instance(), &m);
}

class SkinQueryTest : public ProgressTest {};

TEST_F(SkinQueryTest, AllSkinsCollectedComparesCountsOnly) {
    DataManager& m = Manager();
    PlayerData& d = m.playerData;
    // Seven of the eight registered skins, one short of the full count.
    d.skinCollected = {S::Skin_0, S::Skin_1, S::Skin_2, S::Skin_3, S::Skin_4, S::Skin_5, S::Skin_6};
    EXPECT_FALSE(d.CheckCollectAllSkin());
    d.skinCollected.push_back(S::Skin_7);
    EXPECT_TRUE(d.CheckCollectAllSkin());

    // A shorter register shows that the target is the register's size, not the number of skins in
    // the enum. Skin_5 and Skin_6 are not registered here and still count.
    auto three = std::make_shared<SkinRegister>();
    three->listSkin = {{S::Skin_0, "", nullptr}, {S::Skin_1, "", nullptr}, {S::Skin_2, "", nullptr}};
    m.skinRegister = three;
    d.skinCollected = {S::Skin_0, S::Skin_5, S::Skin_6};
    EXPECT_TRUE(d.CheckCollectAllSkin()) << "three owned, three registered, whichever they are";
}

TEST_F(SkinQueryTest, SkinsNotCollectedKeepRegistryOrder) {
    PlayerData& d = Manager().playerData;
    d.skinCollected = {S::Skin_3, S::Skin_0, S::Skin_7};
    // The register runs 0, 5, 2, 7, 1, 4, 6, 3. Taking out the owned 3, 0 and 7 leaves 5, 2, 1, 4,
    // 6, whatever order the skins were collected in.
    EXPECT_EQ(d.GetListSkinNotCollected(),
              (std::vector<S>{S::Skin_5, S::Skin_2, S::Skin_1, S::Skin_4, S::Skin_6}));
    EXPECT_TRUE(d.CheckSkinCollected(S::Skin_7));
    EXPECT_FALSE(d.CheckSkinCollected(S::Skin_1));
    EXPECT_EQ(&d.GetListSkinCollected(), &d.skinCollected) << "the live list, not a copy";
}

TEST_F(SkinQueryTest, RandomMissingSkinDrawsOneIndexFromTheMissingList) {
    PlayerData& d = Manager().playerData;
    d.skinCollected = {S::Skin_0, S::Skin_2, S::Skin_4, S::Skin_6, S::Skin_7};
    const std::vector<S> missing = d.GetListSkinNotCollected();  // 5, 1, 3
    // A second generator with the engine's seed follows the engine's own sequence. The two stay in
    // step only while each call makes exactly one Range(0, 3) draw, with the upper bound excluded.
    // A second draw per call would break the match.
    engine::RandomGenerator same(1);
    std::map<S, int> seen;
    for (int i = 0; i < 600; ++i) {
        const S s = d.GetSkinNotCollected();
        EXPECT_EQ(s, missing[static_cast<std::size_t>(same.Range(0, 3))]);
        ++seen[s];
    }
    ASSERT_EQ(seen.size(), 3u);
    // An even spread would give 200 of the 600 draws to each skin; 150 leaves room for chance.
    for (const auto& [skin, n] : seen) EXPECT_GT(n, 150) << static_cast<int>(skin);
}

TEST_F(SkinQueryTest, EverySkinOwnedGivesSkin0WithoutDrawing) {
    PlayerData& d = Manager().playerData;
    d.skinCollected = {S::Skin_7, S::Skin_6, S::Skin_5, S::Skin_4,
                       S::Skin_3, S::Skin_2, S::Skin_1, S::Skin_0};
    EXPECT_EQ(d.GetSkinNotCollected(), S::Skin_0);
    // The engine's next number still equals the first one from a fresh generator with the same
    // seed, so the call above used up none. The wide range makes a match by luck unlikely.
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), engine::RandomGenerator(1).Range(0, 1 << 30));
}

// A purchase paid for but not granted when the game ended: the next start gives the gold back, once.
TEST_F(DataManagerTest, APurchaseLeftUnfinishedIsRefundedOnceOnTheNextStart) {
    struct Case {
        const char* what;
        bool finished;
        int goldAfterRestart;
    };
    // Both cases pay 5000 out of 6000. Unfinished, the next start returns it: 1000 + 5000 = 6000.
    // Finished, the balance stays at 1000.
    const Case cases[] = {{"ended during the roulette", false, 6000}, {"the skin was granted", true, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        DataManager& m = Manager(Record(6000, S::Skin_0, {S::Skin_0}));
        m.LoadData();
        m.BeginGoldPurchase(5000);
        EXPECT_EQ(m.playerData.coinCollected, 1000) << "the price is paid at once";
        // Ending the purchase is what keeps the next start from giving the price back.
        if (c.finished) m.EndGoldPurchase();
        // The next start reads what the store holds.
        m.playerData = PlayerData{};
        m.LoadData();
        // Settling follows loading, because LoadData replaces the record and would wipe out a
        // refund added before it.
        m.SettleInterruptedPurchase();
        EXPECT_EQ(m.playerData.coinCollected, c.goldAfterRestart);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::SHOP_PURCHASE_PENDING));
        EXPECT_EQ(m.SettleInterruptedPurchase(), 0) << "refunded twice";
        engine::Destroy(m.gameObject());
        engine.Step();
    }
}

}  // namespace
}  // namespace snowbridge
