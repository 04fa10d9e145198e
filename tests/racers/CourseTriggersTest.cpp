// The course's trigger volumes in play, on a real course: an "ADS" gate asks for an interstitial from
// stage 1 on, a "Booster" pickup trades a rewarded ad for the booster, a wall volume stops the player
// going over the island's edge.
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "racers/PlayerController.h"
#include "services/AdsManager.h"
#include "services/ApplovinManager.h"
#include "services/LocalAdsDriver.h"
#include "support/GameFixture.h"

namespace snowbridge::testing {
namespace {

// Every test starts a fresh level with the ads loaded and play running. Walk leaves the stick held
// when it returns, so a test can go on measuring the same run and must call Release to end it.
class CourseTriggersTest : public GameTest {
  protected:
    void SetUp() override {
        StartLevel(1);
        player = GameManager::ins->player;
        ads = AdsManager::Instance;
        service = ads->GetComponent<LocalAdsDriver>()->service;
        // Waits until both kinds of ad are ready, because a gate or pickup reached earlier could
        // find nothing to show. After 120 frames the loop gives up without reporting it.
        for (int i = 0; i < 120 && !(service->IsInterstitialReady(AnyUnit()) && ads->IsRewardReady()); ++i)
            engine.Step();
        GameManager::ins->StartGame();
    }

    static std::string AnyUnit() {
        return AdsManager::Instance->GetComponent<ApplovinManager>()->MAX_InterstitialAdUnitId;
    }

    engine::Transform& Island(int stage) {
        // The index is not checked, so `stage` must name an island of the loaded course.
        return MapManager::ins->listIsland[static_cast<std::size_t>(stage)]->transform();
    }

    // Puts the player at a point of an island and holds the stick that way for `seconds`.
    void Walk(int stage, engine::Vec3 local, engine::Vec2 push, float seconds) {
        // The point is given in the island's own space and turned into a world position, so the
        // tests do not depend on where the course puts the island.
        player->transform().setPosition(Island(stage).TransformPoint(local));
        player->SetStage(stage);
        engine.Step();
        engine.input().MouseDown({200, 200});
        player->joystick->SetInput(push);
        // Counts 60 frames to a second, so 0.1 s is 6 frames.
        engine.RunFrames(static_cast<int>(seconds * 60.f));
    }

    void Release() {
        engine.input().MouseUp({200, 200});
        engine.Step();
    }

    engine::Ref<PlayerController> player;
    engine::Ref<AdsManager> ads;
    std::shared_ptr<sdk::LocalAdService> service;
};

TEST_F(CourseTriggersTest, AnAdsGateAsksForAnInterstitialFromStageOneOn) {
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        // The service keeps a running total, so each pass compares against the count before its
        // own walk.
        const int shownBefore = service->stats().interstitialShown;
        engine::Transform* gate = Island(stage).Find("AdsGate");
        ASSERT_NE(gate, nullptr) << "the gate was already passed";
        // Copied before the walk, because passing the gate destroys it and `gate` must not be used
        // afterwards.
        const engine::Vec3 at = gate->localPosition();
        engine::PlayerPrefs::SetInt("inter_time", 25);
        // The counter is put above the interval, 30 against 25, on both passes. Stage 0 therefore
        // stays without an ad because of its stage and not because too little time has gone by.
        ads->_timeInter = 30.f;
        Walk(stage, {at.x, 0.5f, at.z - 1.5f}, {0.f, 1.f}, 1.f);
        Release();
        EXPECT_EQ(Island(stage).Find("AdsGate"), nullptr) << "the gate goes once passed";
        EXPECT_EQ(service->stats().interstitialShown - shownBefore, stage == 0 ? 0 : 1);
        engine.RunFrames(400);  // Any card closes itself.
    }
}

TEST_F(CourseTriggersTest, ABoosterPickupTradesARewardedAdForTheBoosterWhileOnline) {
    int stage = -1;
    // Stops at the first island that has a visible booster; -1 remains if there is none, and the
    // assertion below then ends the test.
    for (std::size_t i = 0; i < MapManager::ins->listIsland.size() && stage < 0; ++i)
        if (const IsLandManager* island = MapManager::ins->listIsland[i].get())
            if (island->objBooster && island->objBooster->activeSelf()) stage = static_cast<int>(i);
    ASSERT_GE(stage, 0) << "this course shows a booster";
    // A Ref turns false once its object is destroyed, which is how the checks below tell a taken
    // pickup from one that stayed.
    const engine::Ref<engine::GameObject> holder = MapManager::ins->listIsland[stage]->objBooster;
    const engine::Vec3 at = holder->transform().localPosition();

    // Offline, the pickup does nothing and stays for a later pass.
    static_cast<engine::HeadlessDevice&>(engine.device()).reachability =
        engine::NetworkReachability::NotReachable;
    Walk(stage, {at.x, 0.5f, at.z - 2.f}, {0.f, 1.f}, 0.8f);
    Release();
    EXPECT_TRUE(holder);
    EXPECT_FALSE(service->showing());

    static_cast<engine::HeadlessDevice&>(engine.device()).reachability =
        engine::NetworkReachability::ReachableViaLocalArea;
    // The same walk as before with only the network changed, so the different result comes from
    // being online.
    Walk(stage, {at.x, 0.5f, at.z - 2.f}, {0.f, 1.f}, 0.8f);
    Release();
    EXPECT_FALSE(holder) << "taken";
    ASSERT_TRUE(service->showing());
    EXPECT_EQ(service->showing()->kind, sdk::AdKind::Rewarded);
    EXPECT_FALSE(player->isBooster);
    // The booster must not arrive when the ad opens, only after its countdown has run out; the two
    // extra frames leave room for the reward to be delivered.
    engine.RunFrames(service->config().rewardedCountdownFrames + 2);
    EXPECT_TRUE(player->isBooster) << "the reward is the booster";
}

TEST_F(CourseTriggersTest, AWallStopsThePlayerGoingOverTheSideButLetsItRunAlong) {
    engine::Transform* wall = Island(1).Find("WallLeft");
    ASSERT_NE(wall, nullptr);
    // Starts 0.2 to the right of the wall's centre and 2 units back along it, which leaves room to
    // run forward.
    const engine::Vec3 inside = wall->localPosition() + engine::Vec3(0.2f, 0.f, -2.f);
    Walk(1, {inside.x, 0.5f, inside.z}, {-0.7f, 0.7f}, 0.1f);
    const engine::Vec3 from = player->transform().position();
    EXPECT_TRUE(player->_onL);
    engine.RunFrames(30);
    const engine::Vec3 to = player->transform().position();
    Release();
    EXPECT_GE(to.x, from.x - 0.01f) << "no further left";
    EXPECT_GT(to.z, from.z + 0.5f) << "still runs forward";
    // The same push without the wall takes the player left.
    Walk(1, {0.f, 0.5f, inside.z}, {-0.7f, 0.7f}, 0.1f);
    const engine::Vec3 free = player->transform().position();
    engine.RunFrames(30);
    EXPECT_LT(player->transform().position().x, free.x - 0.5f);
    Release();
}

}  // namespace
}  // namespace snowbridge::testing
