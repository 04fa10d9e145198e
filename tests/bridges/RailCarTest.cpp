#include <gtest/gtest.h>

#include "bridges/RideFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace snowbridge::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A second run of 60 units: 3 s at 20, long enough for the car to drop 2.25 s into it.
const std::vector<engine::Vec3> kLongRun = {{0.f, 3.f, 40.f}, {0.f, 3.f, 70.f}};
// A second run of a few units, over before the drop is due.
const std::vector<engine::Vec3> kShortRun = {{0.f, 2.f, 12.f}, {0.f, 1.f, 14.f}};

class RailCarTest : public RideTest {
  protected:
    void SetUp() override {
        lane = &scene().CreateGameObject("Lane");
        lane->transform().setPosition({0.f, 0.f, -3.f});
    }
    TestRacer& Rider() {
        TestRacer& r = MakeRacer(1, {0.f, 0.f, 0.f}, lane);
        r._stage = CharacterStage::Run1;
        r._oldstage = CharacterStage::Run2;
        return r;
    }
    // Runs until the racer sits in the car.
    void Board(Bridge_Ray& rail, TestRacer& racer) {
        ASSERT_GT(RunUntil([&] { return ParentOf(racer) == rail.transPlayer.get(); }), 0.0);
    }
    static bool Upright(TestRacer& r) {
        return engine::math::Angle(r.transform().rotation(), engine::math::Identity()) < 0.01f;
    }

    engine::GameObject* lane = nullptr;
};

TEST_F(RailCarTest, JumpsIntoTheSeatInOneSecondWithoutANewAnimationState) {
    Bridge_Ray& rail = MakeRail(kLongRun);
    TestRacer& racer = Rider();
    rail.OnTriggerCharacter(racer);
    EXPECT_EQ(racer.calls, std::vector<std::string>{"SetStage 4"});
    EXPECT_EQ(racer._stage, CharacterStage::Run2) << "_stage takes _oldstage, so nothing new is applied";
    EXPECT_EQ(racer.animStage(), 9);
    EXPECT_TRUE(Kinematic(racer));
    EXPECT_FALSE(racer.isCanHit);
    EXPECT_TRUE(racer.isBlockControl);

    const std::vector<engine::Vec3> jump = rail.GetPathPlayer(racer);
    EXPECT_EQ(jump, (std::vector<engine::Vec3>{{0.f, 0.f, 0.f}, {0.f, 2.75f, 1.f}, {0.f, 1.5f, 2.f}}));
    const double took = RunUntil([&] { return ParentOf(racer) == rail.transPlayer.get(); });
    EXPECT_NEAR(took, 1.0, kFrame + 1e-6);
    EXPECT_TRUE(engine::math::NearlyEqual(racer.transform().position(), {0.f, 1.5f, 2.f}));
}

// A snowball bigger than 4 is lifted and pushed forward a quarter unit as the racer sits down.
TEST_F(RailCarTest, ABigSnowballIsMovedUpAndForwardOnBoarding) {
    struct Case {
        float scale;
        engine::Vec3 moved;
    };
    for (const Case& c : {Case{4.f, {0.f, 0.f, 0.f}}, Case{4.1f, {0.f, 0.25f, 0.25f}}}) {
        SCOPED_TRACE(c.scale);
        Bridge_Ray& rail = MakeRail(kLongRun);
        TestRacer& racer = Rider();
        racer.objSnow->transform().setLocalScale(engine::Vec3(c.scale));
        const engine::Vec3 before = racer.snowModel->transform().position() - racer.transform().position();
        rail.OnTriggerCharacter(racer);
        Board(rail, racer);
        const engine::Vec3 after = racer.snowModel->transform().position() - racer.transform().position();
        EXPECT_TRUE(engine::math::NearlyEqual(after - before, c.moved))
            << after.y - before.y << " " << after.z - before.z;
        engine::Destroy(rail.gameObject());
        engine::Destroy(racer.gameObject());
        engine.Step();
    }
}

// A normal run ends with EndMove and, as the tween is discarded, EndMove_Kill in the same frame: the
// throw of (0, -20, 12) is overwritten by a standstill, while EndMove's Idle and its 1.25 s recovery
// remain.
TEST_F(RailCarTest, ANormalRunReleasesTheRacerAtRestThenRecoversItAfterOnePointTwoFiveSeconds) {
    Bridge_Ray& rail = MakeRail(kLongRun);
    TestRacer& racer = Rider();
    rail.OnTriggerCharacter(racer);
    Board(rail, racer);

    bool carTurned = false;
    bool riderUpright = true;
    double dropped = -1.0;
    double reachedPoint3 = -1.0;
    engine::Ref<engine::GameObject> looseCar;
    const double released = RunUntil([&] {
        if (engine::GameObject* car = rail.transCar.get()) {
            carTurned |= engine::math::Angle(car->transform().rotation(), engine::math::Identity()) > 5.f;
            if (reachedPoint3 < 0 && engine::math::NearlyEqual(car->transform().position(), {0.f, 3.f, 10.f}))
                reachedPoint3 = now();
        }
        if (racer.isBlockControl) riderUpright &= Upright(racer);
        if (!looseCar)
            if (engine::GameObject* g = scene().Find("LooseCar")) {
                looseCar = g;
                dropped = now();
                EXPECT_NE(g->GetComponent<engine::Rigidbody>(), nullptr) << "it falls";
                EXPECT_FALSE(rail.mesh->enabled()) << "the car's own body is hidden";
                EXPECT_EQ(racer.snowModel->transform().localPosition(), engine::Vec3(0.f));
                EXPECT_EQ(racer.animStage(), 8);
            }
        return !racer.isBlockControl;
    });
    ASSERT_GT(released, 0.0);
    EXPECT_TRUE(carTurned) << "the car faces along the rail";
    EXPECT_TRUE(riderUpright) << "the rider stays upright in a turning car";
    ASSERT_GT(reachedPoint3, 0.0);
    ASSERT_GT(dropped, 0.0);
    EXPECT_GE(dropped - reachedPoint3, 2.25 - 1e-6);
    EXPECT_LE(dropped - reachedPoint3, 2.25 + kFrame + 1e-6);

    // The frame of the release: both ends ran, in that order.
    EXPECT_EQ(racer.rigid->velocity, engine::Vec3(0.f));
    EXPECT_FALSE(Kinematic(racer));
    EXPECT_EQ(ParentOf(racer), lane);
    EXPECT_TRUE(Upright(racer));
    EXPECT_EQ(racer._stage, CharacterStage::Idle);
    EXPECT_FALSE(racer.isCanHit);
    EXPECT_EQ(rail.transCar, nullptr) << "a car bridge serves one ride";
    EXPECT_EQ(racer.count("ResetMove"), 0);

    RunSeconds(1.2);
    EXPECT_FALSE(racer.isCanHit);
    RunSeconds(0.1);
    EXPECT_TRUE(racer.isCanHit);
    EXPECT_FALSE(racer.isBlockControl);
    EXPECT_EQ(racer.calls, (std::vector<std::string>{"SetStage 4", "ResetMove"}));

    ASSERT_TRUE(looseCar);
    RunSeconds(dropped + 2.9 - now());
    EXPECT_TRUE(looseCar);
    RunSeconds(0.2);
    EXPECT_FALSE(looseCar) << "the loose car is gone 3 s after it dropped";
}

// Stopping the last run early runs only EndMove_Kill: at rest and in control, but never Idle, never
// hittable again by the ride and never told to move on.
TEST_F(RailCarTest, StoppingTheLastRunEarlyRunsOnlyTheKillEnd) {
    Bridge_Ray& rail = MakeRail(kLongRun);
    TestRacer& racer = Rider();
    rail.OnTriggerCharacter(racer);
    Board(rail, racer);
    ASSERT_GT(RunUntil([&] { return rail.transCar->transform().position().z > 20.f; }), 0.0);
    ASSERT_TRUE(racer.isBlockControl);

    engine::Tweens::Kill(rail.transCar->transform());
    EXPECT_EQ(racer.rigid->velocity, engine::Vec3(0.f));
    EXPECT_FALSE(Kinematic(racer));
    EXPECT_EQ(ParentOf(racer), lane);
    EXPECT_TRUE(Upright(racer));
    EXPECT_FALSE(racer.isBlockControl);
    EXPECT_EQ(racer._stage, CharacterStage::Run2);

    RunSeconds(3.0);
    EXPECT_EQ(rail.transCar, nullptr);
    EXPECT_EQ(scene().Find("LooseCar"), nullptr) << "the car was gone before it could drop";
    EXPECT_FALSE(racer.isCanHit);
    EXPECT_EQ(racer.count("ResetMove"), 0);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

// The template's rail is short: the run is over, and the car destroyed, before the drop is due.
TEST_F(RailCarTest, ADropDueAfterAShortRunHasNoCarLeftToDrop) {
    Bridge_Ray& rail = MakeRail(kShortRun);
    TestRacer& racer = Rider();
    rail.OnTriggerCharacter(racer);
    ASSERT_GT(RunUntil([&] { return !racer.isBlockControl; }), 0.0);
    RunSeconds(3.0);
    EXPECT_EQ(scene().Find("LooseCar"), nullptr);
    EXPECT_EQ(racer.animStage(), 8);
    EXPECT_TRUE(racer.isCanHit);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(RailCarTest, OnceTheCarIsGoneNobodyElseRides) {
    Bridge_Ray& rail = MakeRail(kShortRun);
    TestRacer& first = Rider();
    rail.OnTriggerCharacter(first);
    ASSERT_GT(RunUntil([&] { return !first.isBlockControl; }), 0.0);
    engine.Step();

    TestRacer& second = MakeRacer(2, {0.f, 0.f, 0.5f});
    rail.OnTriggerCharacter(second);
    EXPECT_FALSE(second.isBlockControl);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_TRUE(second.isCanHit);
}

}  // namespace
}  // namespace snowbridge::testing
