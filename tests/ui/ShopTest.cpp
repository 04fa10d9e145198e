/*
 * Drives the shop from opening to closing and checks four things against each other: the saved
 * record, the slots' frames and tints, the model on the showcase stage and the player's own model.
 * Tests set up the record before the shop opens, then act by pointer taps or by calling the panel
 * and slot methods directly. Time passes only by stepping the engine, so the roulette's progress
 * is counted in frames. Where a choice or payment must last, the stored preferences are parsed
 * again and not just the live record.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/ContentLayers.h"
#include "content/Showcase.h"
#include "engine/core/Layers.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/Const.h"
#include "services/AdsManager.h"
#include "ui/ItemShop.h"
#include "ui/PanelShop.h"
#include "ui/ShopFixture.h"

namespace snowbridge::testing {
namespace {

// 15 draws, 0.15 s (9 frames) apart.
constexpr int kRouletteFrames = 135;

class ShopTest : public ShopFixture {
  protected:
    static PanelShop& Shop() { return *Canvas().panelShop; }
    static ItemShop& Slot(PlayerSkin skin) { return *Shop().listItem.at(static_cast<std::size_t>(skin)); }
    // Reads the frame picture the slot really shows, not the record, so a slot that was not
    // redrawn after a change is noticed.
    static bool Chosen(PlayerSkin skin) { return Slot(skin).sprChoose.IsOn(*Slot(skin).imgLayout); }
    static std::vector<PlayerSkin> ChosenSlots() {
        std::vector<PlayerSkin> out;
        for (PlayerSkin s : AllSkins())
            if (Chosen(s)) out.push_back(s);
        return out;
    }
    static engine::GameObject& Stage() { return *Cinemacine::Instance()->objLayout; }
    // The true includes inactive children; the camera is also looked up while the stage is
    // switched off, and the result is dereferenced at once.
    static engine::Camera& ShowcaseCamera() { return *Stage().GetComponentInChildren<engine::Camera>(true); }
    static bool Interactable(const engine::Ref<engine::Button>& b) { return b->IsInteractable(); }
};

TEST_F(ShopTest, EachSlotCarriesItsSkinAndShowsWhatIsOwnedAndWorn) {
    StartLevel(0);
    // Own wears the first skin given, so Skin_3 is worn here although Skin_0 comes earlier in the
    // list of slots.
    Own({PlayerSkin::Skin_3, PlayerSkin::Skin_0, PlayerSkin::Skin_6});
    Home().BtnShop();
    ASSERT_EQ(Shop().listItem.size(), static_cast<std::size_t>(kPlayerSkinCount));
    for (PlayerSkin s : AllSkins()) {
        SCOPED_TRACE(static_cast<int>(s));
        EXPECT_EQ(Slot(s).skin, s);
        const bool owned = s == PlayerSkin::Skin_0 || s == PlayerSkin::Skin_3 || s == PlayerSkin::Skin_6;
        EXPECT_EQ(Slot(s).imgIcon->tint, owned ? ItemShop::kOwnedTint : ItemShop::kLockedTint);
    }
    EXPECT_EQ(ChosenSlots(), std::vector<PlayerSkin>{PlayerSkin::Skin_3});
    // The two frame pictures must look different, or the chosen slot could not be seen.
    EXPECT_FALSE(Slot(PlayerSkin::Skin_0).sprChoose.IsOn(*Slot(PlayerSkin::Skin_0).imgLayout));
    EXPECT_NE(Slot(PlayerSkin::Skin_0).sprChoose.color, Slot(PlayerSkin::Skin_0).sprNormal.color);
}

TEST_F(ShopTest, OpeningShowsTheWornSkinOnTheStageAndClosingGoesBackHome) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_4});
    // Own has just put on Skin_0; wearing Skin_4 instead shows that the stage follows the worn
    // skin and not the first owned one.
    Record().skinUsed = PlayerSkin::Skin_4;
    Record().coinCollected = 1234;
    EXPECT_FALSE(Stage().activeSelf());
    EXPECT_FALSE(ShowcaseCamera().gameObject().activeInHierarchy());

    // A tap goes through the pointer input, so this also checks that the button is reachable and
    // wired to the shop, which a direct BtnShop call would not.
    Tap(ButtonIn(*Canvas().panelHome, "BtnShop"));
    EXPECT_TRUE(Shop().gameObject().activeSelf());
    EXPECT_FALSE(Canvas().panelHome->activeSelf());
    EXPECT_EQ(Shop().txtGold->text, "1234");
    EXPECT_TRUE(Interactable(Shop().btnClose));
    EXPECT_TRUE(ShowcaseCamera().gameObject().activeInHierarchy());
    EXPECT_EQ(ShowcaseModel(), ModelOf(PlayerSkin::Skin_4));
    EXPECT_FALSE(Cinemacine::Instance()->objFx->activeSelf());

    Tap(ButtonIn(Shop().gameObject(), "BtnClose"));
    EXPECT_FALSE(Shop().gameObject().activeSelf());
    EXPECT_TRUE(Canvas().panelHome->activeSelf());
    EXPECT_FALSE(Stage().activeSelf());
    EXPECT_FALSE(ShowcaseCamera().gameObject().activeInHierarchy());
}

TEST_F(ShopTest, TheStageIsFarAwayOnItsOwnLayerAndOnlyItsCameraDrawsIt) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_2});
    Home().BtnShop();
    Tap(ButtonIn(Shop().gameObject(), "Item2"));  // A new model goes onto the stage.
    ASSERT_EQ(ShowcaseModel(), ModelOf(PlayerSkin::Skin_2));

    EXPECT_GT(glm::distance(Stage().transform().position(), GameManager::ins->player->transform().position()),
              300.f);
    // Walks the whole tree below Cinemacine with a list of transforms still to visit, so a part at
    // any depth that was left on another layer is found, including those of the model just swapped
    // in.
    std::vector<engine::Transform*> open{&Cinemacine::Instance()->transform()};
    int objects = 0;
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        ++objects;
        // The model's touch volume draws nothing: it is on the layer only touch rays see.
        const int expected =
            t->gameObject().name() == "SkinTouch" ? content::kLayerElement : content::kLayerShowcase;
        EXPECT_EQ(t->gameObject().layer(), expected) << t->gameObject().name();
        for (engine::Transform* c : t->children()) open.push_back(c);
    }
    // Without a lower bound the walk would also pass on a stage that is almost empty.
    EXPECT_GT(objects, 10);

    const engine::Camera& cam = ShowcaseCamera();
    EXPECT_EQ(cam.cullingMask, engine::Layers::Bit(content::kLayerShowcase));
    EXPECT_GT(cam.depth, engine::Camera::main()->depth);
    EXPECT_EQ(cam.clearFlags, engine::CameraClearFlags::SolidColor);
    // The view reaches the upper end of the range and starts above 0: with y at 0.4, for instance,
    // the height must be 0.6.
    EXPECT_FLOAT_EQ(cam.rect.y + cam.rect.height, 1.f);
    EXPECT_GT(cam.rect.y, 0.f);
    EXPECT_EQ(engine::Camera::main()->cullingMask & engine::Layers::Bit(content::kLayerShowcase), 0u);
    // An empty mask would pass the line above as well, so this makes sure the main camera still
    // draws the ground.
    EXPECT_NE(engine::Camera::main()->cullingMask & engine::Layers::Bit(content::kLayerGround), 0u);
}

struct ButtonCase {
    int gold;
    bool ownsAll;
    bool coinEnabled;
};

TEST_F(ShopTest, TheUnlockButtonsFollowTheBalanceAndWhatIsLeftToOwn) {
    // The first two rows sit on either side of the price: 5000 is enough and 4999 is not. The last
    // two have the same gold and differ only in whether a skin is left to win.
    const ButtonCase cases[] = {
        {5000, false, true},   {4999, false, false},  {0, false, false},
        {250000, false, true}, {250000, true, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gold << (c.ownsAll ? " owning all" : ""));
        StartLevel(0);
        // Steps until a rewarded ad is ready, for at most 120 frames. This comes before the shop
        // opens because the ads button is checked right after.
        for (int i = 0; i < 120 && !AdsManager::Instance->IsRewardReady(); ++i) engine.Step();
        Own(c.ownsAll ? AllSkins() : std::vector<PlayerSkin>{PlayerSkin::Skin_0});
        Record().coinCollected = c.gold;
        Home().BtnShop();
        EXPECT_EQ(Interactable(Shop().btnUnlockCoin), c.coinEnabled);
        // The house ads have a rewarded ad loaded by now; it only offers while skins remain.
        EXPECT_EQ(Interactable(Shop().btnUnlockAds), !c.ownsAll);
        const int before = Record().coinCollected;
        // Only buttons expected to be disabled are tapped. With skins left the ads button is
        // enabled, and tapping it could start an unlock that the checks below would count as a
        // failure.
        if (c.ownsAll) Tap(ButtonIn(Shop().gameObject(), "BtnUnlockAds"));
        if (!c.coinEnabled) Tap(ButtonIn(Shop().gameObject(), "BtnUnlockCoin"));
        // Runs past a whole roulette, so a skin granted by a wrongly accepted press would have
        // arrived by the time the record is checked.
        engine.RunFrames(kRouletteFrames + 5);
        EXPECT_EQ(Record().coinCollected, before) << "a disabled button spent gold";
        EXPECT_EQ(Record().skinCollected.size(), c.ownsAll ? AllSkins().size() : 1u);
    }
}

TEST_F(ShopTest, BuyingWithTheLastFiveThousandShowsZeroAtOnceAndGrantsASkinAfterTheRoulette) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0});
    Record().coinCollected = 5000;
    Home().BtnShop();
    Tap(ButtonIn(Shop().gameObject(), "BtnUnlockCoin"));

    EXPECT_EQ(Record().coinCollected, 0);
    EXPECT_EQ(Shop().txtGold->text, "0");
    // Parses the stored record while the roulette is still rolling: the payment must already be
    // saved, not held back until the skin is granted.
    EXPECT_EQ(
        PlayerData::FromJson(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA))->coinCollected, 0);
    EXPECT_FALSE(Interactable(Shop().btnUnlockCoin));
    EXPECT_FALSE(Interactable(Shop().btnUnlockAds));
    EXPECT_FALSE(Interactable(Shop().btnClose));
    // While it rolls one slot not owned is highlighted at a time, never an owned one.
    const std::vector<PlayerSkin> first = ChosenSlots();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first.front(), PlayerSkin::Skin_0);

    // Stops at 131 of the 135 frames. The last draw came at frame 126 (14 x 9), so the slot
    // highlighted now is the one the landing must grant.
    engine.RunFrames(kRouletteFrames - 4);
    EXPECT_EQ(Record().skinCollected.size(), 1u) << "landed before 15 draws";
    EXPECT_FALSE(Interactable(Shop().btnClose));
    const std::vector<PlayerSkin> late = ChosenSlots();
    ASSERT_EQ(late.size(), 1u);
    const PlayerSkin drawn = late.front();

    engine.RunFrames(4);
    ASSERT_EQ(Record().skinCollected.size(), 2u);
    EXPECT_EQ(Record().skinCollected.back(), drawn);
    EXPECT_EQ(Record().skinUsed, drawn);
    EXPECT_EQ(PlayerModel(), ModelOf(drawn));
    EXPECT_EQ(ShowcaseModel(), ModelOf(drawn));
    EXPECT_EQ(ChosenSlots(), std::vector<PlayerSkin>{drawn});
    EXPECT_EQ(Slot(drawn).imgIcon->tint, ItemShop::kOwnedTint);
    EXPECT_TRUE(Interactable(Shop().btnClose));
    // Skins are still left to win, but the balance is 0, so the coin button stays disabled while
    // the close button comes back.
    EXPECT_FALSE(Interactable(Shop().btnUnlockCoin));
    EXPECT_EQ(Record().coinCollected, 0);
}

TEST_F(ShopTest, WithOneSkinLeftEveryDrawHighlightsItAndItIsGrantedAfterTheRoulette) {
    StartLevel(0);
    std::vector<PlayerSkin> allBut5 = AllSkins();
    // Erasing at end() would be undefined, so this relies on AllSkins containing Skin_5.
    allBut5.erase(std::find(allBut5.begin(), allBut5.end(), PlayerSkin::Skin_5));
    Own(allBut5);
    // Wearing Skin_2 keeps the starting highlight apart from Skin_5, the only skin the roulette
    // can draw.
    Record().skinUsed = PlayerSkin::Skin_2;
    Home().BtnShop();
    EXPECT_EQ(ChosenSlots(), std::vector<PlayerSkin>{PlayerSkin::Skin_2});

    // A rewarded ad that ended without its reward changes nothing.
    Shop().AdsDone(false);
    engine.RunFrames(kRouletteFrames + 5);
    EXPECT_EQ(Record().skinCollected.size(), allBut5.size());
    EXPECT_TRUE(Interactable(Shop().btnClose));

    Shop().AdsDone(true);
    // Each turn checks first and then runs 9 frames. The first check sees the draw made at once by
    // AdsDone, the fifteenth comes after 126 frames with nothing granted yet, and the last 9
    // frames complete the 135.
    for (int step = 0; step < 15; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ChosenSlots(), std::vector<PlayerSkin>{PlayerSkin::Skin_5});
        EXPECT_FALSE(Record().CheckSkinCollected(PlayerSkin::Skin_5));
        engine.RunFrames(9);
    }
    EXPECT_TRUE(Record().CheckSkinCollected(PlayerSkin::Skin_5));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_5);
    EXPECT_EQ(PlayerModel(), ModelOf(PlayerSkin::Skin_5));
    // Everything is owned now: nothing is left to unlock.
    EXPECT_FALSE(Interactable(Shop().btnUnlockCoin));
    EXPECT_FALSE(Interactable(Shop().btnUnlockAds));
}

TEST_F(ShopTest, PressingASlotWearsAnOwnedSkinAndIgnoresOneNotOwned) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_7});
    Home().BtnShop();
    // Kept as raw text, so that any change at all to the stored record shows up after the ignored
    // press.
    const std::string stored = engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA);

    Tap(ButtonIn(Shop().gameObject(), "Item4"));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_0);
    EXPECT_FALSE(Record().CheckSkinCollected(PlayerSkin::Skin_4));
    EXPECT_EQ(ChosenSlots(), std::vector<PlayerSkin>{PlayerSkin::Skin_0});
    EXPECT_EQ(PlayerModel(), ModelOf(PlayerSkin::Skin_0));
    EXPECT_EQ(ShowcaseModel(), ModelOf(PlayerSkin::Skin_0));
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA), stored);

    Tap(ButtonIn(Shop().gameObject(), "Item7"));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_7);
    EXPECT_EQ(ChosenSlots(), std::vector<PlayerSkin>{PlayerSkin::Skin_7});
    EXPECT_EQ(PlayerModel(), ModelOf(PlayerSkin::Skin_7));
    EXPECT_EQ(ShowcaseModel(), ModelOf(PlayerSkin::Skin_7));
    EXPECT_EQ(PlayerData::FromJson(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA))->skinUsed,
              PlayerSkin::Skin_7);
    // Wearing an owned skin must not add it to the collection a second time.
    EXPECT_EQ(Record().skinCollected.size(), 2u);
}

TEST_F(ShopTest, TheRouletteLandingGrantsOnlyASkinNotOwned) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_1});
    Home().BtnShop();
    // UnClock is called directly, without a roulette. Landing on the owned Skin_1 must leave
    // Skin_0 on, while the unowned Skin_6 below is both added and worn.
    Slot(PlayerSkin::Skin_1).UnClock();
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_0);
    Slot(PlayerSkin::Skin_6).UnClock();
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_6);
    // Order counts in this comparison: the new skin goes at the end, which is also why the
    // purchase test can read it with back().
    EXPECT_EQ(Record().skinCollected,
              (std::vector<PlayerSkin>{PlayerSkin::Skin_0, PlayerSkin::Skin_1, PlayerSkin::Skin_6}));
}

}  // namespace
}  // namespace snowbridge::testing
