/*
 * Follows one elevator ride through its three timed phases and checks which layer the entry floor
 * ends up on. OnStart takes the racer over at once, and everything after that happens as frames
 * run: the racer walks into the cabin and becomes its child, travels with it, then returns to its
 * lane and walks out. The racer's parent marks the first two phase changes and its returned
 * control marks the end, so each wait begins where the previous one stopped.
 */
#include <gtest/gtest.h>

#include "bridges/RideFixture.h"
#include "engine/core/Layers.h"

namespace snowbridge::testing {
namespace {

// Progress shows only after whole frames, so an event may be seen up to one frame late; the time
// checks allow that plus a rounding margin.
constexpr double kFrame = 1.0 / 60.0;

using ElevatorTest = RideTest;

// 0.5 s walking in, 3 s of travel, 1 s walking out.
TEST_F(ElevatorTest, TheRideTakesHalfASecondThenThreeThenOne) {
    Bridge_Elevator& elevator = MakeElevator();
    engine::GameObject& lane = scene().CreateGameObject("Lane");
    TestRacer& racer = MakeRacer(1, {2.f, 0.f, 9.f}, &lane);
    // The two states differ on purpose: finding Run2 after OnStart shows that _stage took the
    // value of _oldstage.
    racer._stage = CharacterStage::Run1;
    racer._oldstage = CharacterStage::Run2;
    engine.Step();
    EXPECT_FALSE(elevator.Door1->activeSelf()) << "hidden from the start";

    elevator.OnStart(racer);
    EXPECT_EQ(racer.calls, std::vector<std::string>{"SetStage 4"});
    EXPECT_EQ(racer.transform().position(), engine::Vec3(2.f, 0.f, 10.f)) << "placed at the elevator";
    EXPECT_EQ(racer._stage, CharacterStage::Run2);
    EXPECT_EQ(racer.animStage(), 0);
    EXPECT_TRUE(racer.isBlockControl);
    EXPECT_TRUE(Kinematic(racer));
    EXPECT_TRUE(racer.isCanHit) << "hittable until it is inside";

    // Stops just short of boarding to see the door still hidden; the 0.45 s is added back to the
    // measured walk.
    RunSeconds(0.45);
    EXPECT_FALSE(elevator.Door1->activeSelf());
    const double walkIn = RunUntil([&] { return ParentOf(racer) == elevator.transBox.get(); }) + 0.45;
    EXPECT_NEAR(walkIn, 0.5, kFrame + 1e-6);
    EXPECT_TRUE(engine::math::NearlyEqual(racer.transform().position(), {2.f, 0.f, 11.f}));
    EXPECT_TRUE(elevator.Door1->activeSelf());
    EXPECT_FALSE(racer.isCanHit);
    RunSeconds(0.35);
    EXPECT_EQ(elevator.Door1->transform().localPosition(), engine::Vec3(0.f)) << "closed behind the racer";

    const double travel = RunUntil([&] { return ParentOf(racer) == &lane; }) + 0.35;
    EXPECT_NEAR(travel, 3.0, kFrame + 1e-6);
    // The cabin ends at z 10 + 8.5 = 18.5. The racer keeps the half unit it had behind the cabin
    // at boarding (11 against 11.5), hence 18.
    EXPECT_TRUE(engine::math::NearlyEqual(elevator.transBox->transform().position(), {2.f, 0.f, 18.5f}));
    EXPECT_TRUE(engine::math::NearlyEqual(racer.transform().position(), {2.f, 0.f, 18.f}));
    EXPECT_EQ(racer.animStage(), 3);
    EXPECT_TRUE(racer.isBlockControl);

    const double walkOut = RunUntil([&] { return !racer.isBlockControl; });
    EXPECT_NEAR(walkOut, 1.0, kFrame + 1e-6);
    EXPECT_TRUE(engine::math::NearlyEqual(racer.transform().position(), {2.f, 0.f, 20.5f}));
    EXPECT_EQ(elevator.Door2->transform().localPosition(), engine::Vec3(0.f, -2.f, 0.f));
    EXPECT_FALSE(Kinematic(racer));
    EXPECT_FALSE(elevator.objFloor->activeSelf());
    EXPECT_TRUE(racer.isCanHit);
    EXPECT_EQ(racer.calls, (std::vector<std::string>{"SetStage 4", "ResetMove"}));
    EXPECT_TRUE(elevator.Door1->activeSelf()) << "the entry stays closed";
}

TEST_F(ElevatorTest, AComputerRacersEntryFloorGoesToDefaultOnTheFirstFrame) {
    // Id 0 is the player, whose floor must keep the layer the fixture gave it.
    for (int id : {0, 2}) {
        SCOPED_TRACE(id);
        Bridge_Elevator& elevator = MakeElevator();
        elevator.idCharacter = id;
        engine.Step();
        EXPECT_EQ(elevator.objFloor->layer(),
                  id > 0 ? engine::Layers::NameToLayer("Default") : content::kLayerLand);
    }
}

}  // namespace
}  // namespace snowbridge::testing
