/*
 * Follows the skin offer from its opening to the next level's load. The first tests open the panel
 * directly with a counting callback and check declining, claiming and the late decline button. The
 * others win a level through the end panel and measure how the offer holds back the reload. Both
 * routes end in the same place: the panel closes first, and only then does the game move on.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Const.h"
#include "ui/PanelEndGame.h"
#include "ui/Panel_UnlockSkin.h"
#include "ui/ShopFixture.h"
#include "ui/SwitchScene.h"

namespace snowbridge::testing {
namespace {

class UnlockSkinTest : public ShopFixture {
  protected:
    static Panel_UnlockSkin& Unlock() { return *Canvas().panelUnlockSkin; }
    static engine::GameObject& NoThanks() { return *Unlock().objNoThanks; }
    static bool StageShown() { return Cinemacine::Instance()->objLayout->activeSelf(); }

    // Opens the panel with a callback that notes how often it ran and whether the panel was closed then.
    void Open(PlayerSkin skin) {
        // The callback captures this fixture, so it must not run after the test has ended.
        Unlock().OnShow(
            [this] {
                ++calls;
                // Read inside the callback, because afterwards the panel would look closed
                // whichever of the two had happened first.
                closedWhenCalled = !Unlock().gameObject().activeSelf();
            },
            skin);
    }

    int calls = 0;
    bool closedWhenCalled = false;
};

TEST_F(UnlockSkinTest, TheOfferShowsTheSkinWithItsEffectAndTheDeclineButtonAfterTwoSeconds) {
    StartLevel(0);
    // Offline, no rewarded ad can be shown.
    static_cast<engine::HeadlessDevice&>(engine.device()).reachability =
        engine::NetworkReachability::NotReachable;
    Open(PlayerSkin::Skin_3);
    EXPECT_TRUE(Unlock().gameObject().activeSelf());
    EXPECT_EQ(Unlock().skinId, PlayerSkin::Skin_3);
    EXPECT_TRUE(StageShown());
    EXPECT_EQ(ShowcaseModel(), ModelOf(PlayerSkin::Skin_3));
    EXPECT_TRUE(Cinemacine::Instance()->objFx->activeSelf());
    // Without a rewarded ad the claim button is dimmed, and pressing it does nothing.
    EXPECT_FALSE(Unlock().btnUnLock->IsInteractable());
    // Calling the method directly gets past the disabled button, so the method itself must refuse
    // when there is no ad.
    Unlock().BtnUnLock();
    EXPECT_TRUE(Unlock().gameObject().activeSelf());

    EXPECT_FALSE(NoThanks().activeSelf());
    // 118 frames are just short of two seconds at 60 a second; the next two reach 120, when the
    // button must be there.
    engine.RunFrames(118);
    EXPECT_FALSE(NoThanks().activeSelf());
    engine.RunFrames(2);
    EXPECT_TRUE(NoThanks().activeSelf());
    EXPECT_EQ(calls, 0);
}

TEST_F(UnlockSkinTest, DecliningClosesRunsTheCallbackOnceAndGrantsNothing) {
    StartLevel(0);
    Open(PlayerSkin::Skin_6);
    // One frame past the two seconds, so the decline button is active and can take the tap.
    engine.RunFrames(121);
    Tap(ButtonIn(Unlock().gameObject(), "BtnNoThanks"));
    EXPECT_FALSE(Unlock().gameObject().activeSelf());
    EXPECT_FALSE(StageShown());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closedWhenCalled);
    EXPECT_FALSE(Record().CheckSkinCollected(PlayerSkin::Skin_6));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_0);
    // A second press on the closed panel must not run the callback again, or the game would be
    // told twice to move on.
    Unlock().BtnNoThanks();
    EXPECT_EQ(calls, 1);
}

TEST_F(UnlockSkinTest, ClaimingWearsTheSkinOnlyWhenTheRewardWasEarned) {
    StartLevel(0);
    Open(PlayerSkin::Skin_2);
    // An ad that ended without its reward leaves the offer open, so the player can still claim or
    // decline.
    Unlock().ClaimSkin(false);
    EXPECT_TRUE(Unlock().gameObject().activeSelf());
    EXPECT_TRUE(StageShown());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Record().CheckSkinCollected(PlayerSkin::Skin_2));

    Unlock().ClaimSkin(true);
    EXPECT_FALSE(Unlock().gameObject().activeSelf());
    EXPECT_FALSE(StageShown());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closedWhenCalled);
    EXPECT_TRUE(Record().CheckSkinCollected(PlayerSkin::Skin_2));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_2);
    EXPECT_EQ(PlayerModel(), ModelOf(PlayerSkin::Skin_2));
    // The worn skin must also be in the stored record, so that it outlasts this run.
    EXPECT_EQ(PlayerData::FromJson(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA))->skinUsed,
              PlayerSkin::Skin_2);
}

struct WinCase {
    int level;  // The level won, counted from 0.
    bool ownsAll;
    bool offers;
};

TEST_F(UnlockSkinTest, AWinOffersASkinAfterEveryOtherLevelWhileSkinsRemain) {
    // Counted from 0, levels 0 and 2 bring an offer and level 1 does not. The last row repeats
    // level 0 with every skin owned, so only ownership can stop the offer.
    const WinCase cases[] = {
        {0, false, true},
        {1, false, false},
        {2, false, true},
        {0, true, false},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.ownsAll ? " owning all" : ""));
        StartLevel(c.level);
        Own(c.ownsAll ? AllSkins() : std::vector<PlayerSkin>{PlayerSkin::Skin_0});
        GameManager::ins->StartGame();
        Canvas().panelEndGame->Setup(0, GameManager::ins->player.get());
        // The next level is stored as soon as the win is set up, before any reload and whether or
        // not an offer is open.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), c.level + 1);
        EXPECT_EQ(Unlock().gameObject().activeSelf(), c.offers);
        if (!c.offers) {
            const int frames = FramesUntilReload(60);
            EXPECT_GT(frames, 0);
            EXPECT_LE(frames, 20);
            continue;
        }
        // Copied while the offer is open; the reload brings a new scene, but the check after it
        // still needs to know which skin was offered.
        const PlayerSkin offered = Unlock().skinId;
        EXPECT_FALSE(Record().CheckSkinCollected(offered));
        // The level waits for the offer to close, however long that takes.
        EXPECT_EQ(FramesUntilReload(400), -1);
        Tap(ButtonIn(Unlock().gameObject(), "BtnNoThanks"));
        const int frames = FramesUntilReload(60);
        EXPECT_GT(frames, 0);
        EXPECT_LE(frames, 20);
        EXPECT_FALSE(Record().CheckSkinCollected(offered));
        EXPECT_EQ(GameManager::ins->level, c.level + 1);
    }
}

TEST_F(UnlockSkinTest, TheOfferStaysInSightUntilTheFadeHasCoveredItThenTheNextLevelLoads) {
    StartLevel(0);
    Own({PlayerSkin::Skin_0});
    GameManager::ins->StartGame();
    Canvas().panelEndGame->Setup(0, GameManager::ins->player.get());
    ASSERT_TRUE(Unlock().gameObject().activeSelf());
    const PlayerSkin offered = Unlock().skinId;
    engine.RunFrames(121);
    // Held as a Ref, which tests false once its object is destroyed; the last check uses that to
    // see the still go with its scene.
    const engine::Ref<OfferAfterImage> still = Unlock().afterImage;
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->gameObject().activeSelf());
    // A reload puts a new GameManager in place, so comparing against this one tells when the next
    // level has loaded.
    const engine::Ref<GameManager> before = GameManager::ins;
    Tap(ButtonIn(Unlock().gameObject(), "BtnNoThanks"));
    // The offer's panel has closed as it must; its still stands in until the reload under the fade.
    EXPECT_FALSE(Unlock().gameObject().activeSelf());
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->gameObject().activeSelf());
    EXPECT_NE(still->portrait->sprite.find("portrait_"), std::string::npos);
    EXPECT_EQ(still->portrait->sprite, still->portraits.at(static_cast<std::size_t>(offered)));
    float lastAlpha = 0.f;
    // The alpha is read before each step, so after the loop it holds the fade's value from just
    // before the reload. The limit of 60 frames ends the loop if the level never loads.
    for (int i = 0; i < 60 && GameManager::ins.get() == before.get(); ++i) {
        ASSERT_TRUE(still) << "gone before the scene it belongs to";
        EXPECT_TRUE(still->gameObject().activeSelf()) << "frame " << i;
        lastAlpha = SwitchScene::Instance()->canvas->alpha();
        engine.Step();
    }
    EXPECT_NE(GameManager::ins.get(), before.get()) << "the next level loaded";
    EXPECT_GE(lastAlpha, 0.99f) << "the screen was covered when the still went";
    EXPECT_FALSE(still) << "it went with the old scene";
}

}  // namespace
}  // namespace snowbridge::testing
