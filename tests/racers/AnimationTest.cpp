/*
 * Sets a racer's stage by hand, runs a frame and reads back the integer that reached the animator.
 * The table test covers the mapping itself and checks that an unchanged stage is not written a
 * second time. Further tests cover what depends on order: entering idle, coming back from a stage
 * that writes nothing, and clearing the remembered stage. These rest on _stage being compared with
 * _oldstage during a frame, so a change has to be followed by a step before it can be read.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "racers/RacerFixture.h"

namespace snowbridge::testing {
namespace {

// Lies outside the values that the stages write in the table, so reading it back proves that
// nothing touched the parameter.
constexpr int kUntouched = 99;

// One row of the mapping from a racer's stage to the animator's integer "stage".
struct Mapping {
    CharacterStage stage;
    int id = 0;  // 0 the player, else a computer racer.
    bool booster = false;
    float timeRun = 0.f;
    float yaw = 0.f;  // The body's local yaw for the player, the racer's own yaw for a computer racer.
    int expected = 0;

    // GoogleTest prints a failing row through this operator; without it the row would appear as
    // raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Mapping& m) {
        return os << "stage " << static_cast<int>(m.stage) << " id " << m.id << " booster " << m.booster
                  << " timeRun " << m.timeRun << " yaw " << m.yaw;
    }
};

class AnimationMappingTest : public RacerWorld, public ::testing::WithParamInterface<Mapping> {
  protected:
    // Members are initialised before this body, so the racer already exists and has its first
    // frame behind it when a test starts to set its fields.
    AnimationMappingTest() { engine.Step(); }
    DummyRacer& racer = MakeRacer<DummyRacer>("Racer", {0.f, 0.f, 0.f});
};

TEST_P(AnimationMappingTest, TurnsTheStageIntoTheAnimatorValueOnce) {
    const Mapping m = GetParam();
    racer.idCharacter = m.id;
    racer.isBooster = m.booster;
    racer._timeRun = m.timeRun;
    if (m.id == 0)
        racer.transRotate->transform().setLocalEulerAngles({0.f, m.yaw, 0.f});
    else
        racer.transform().setEulerAngles({0.f, m.yaw, 0.f});
    racer.anim->SetInteger("stage", kUntouched);
    // The remembered stage has to differ from the new one, or no change would be noticed. Kick
    // serves for that, except in the Kick row, which starts from Idle.
    racer._oldstage = CharacterStage::Kick == m.stage ? CharacterStage::Idle : CharacterStage::Kick;
    racer._stage = m.stage;
    engine.Step();
    EXPECT_EQ(AnimStage(racer), m.expected);
    EXPECT_EQ(racer._oldstage, m.stage);

    // Applied once: the animator is left alone until the stage changes again.
    racer.anim->SetInteger("stage", kUntouched);
    engine.Step();
    EXPECT_EQ(AnimStage(racer), kUntouched);
}

using S = CharacterStage;
// Lava_Move and None expect the marker because they write nothing, yet they must still be
// remembered as the old stage. The booster overrides the run value: Run0 gives 12 instead of 1. On
// the self-running ice the player's run time decides, and 4 still gives 2 while 4.5 gives 3.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationMappingTest,
    ::testing::Values(
        Mapping{S::Idle, 0, false, 0.f, 0.f, 0}, Mapping{S::Run0, 0, false, 0.f, 0.f, 1},
        Mapping{S::Run1, 0, false, 0.f, 0.f, 2}, Mapping{S::Run2, 0, false, 0.f, 0.f, 3},
        Mapping{S::Run0, 0, true, 0.f, 0.f, 12}, Mapping{S::Run2, 1, true, 0.f, 0.f, 12},
        Mapping{S::Die, 0, false, 0.f, 0.f, 5}, Mapping{S::Kick, 0, false, 0.f, 0.f, 6},
        Mapping{S::Ice_Move, 0, false, 0.f, 0.f, 7}, Mapping{S::Lava_Move, 0, false, 0.f, 0.f, kUntouched},
        Mapping{S::None, 0, false, 0.f, 0.f, kUntouched}, Mapping{S::Jump, 0, false, 0.f, 0.f, 8},
        Mapping{S::Slide, 0, false, 0.f, 0.f, 12},
        // The self-running ice bridge: a computer racer by its own heading...
        Mapping{S::Ice_Move_Auto, 1, false, 0.f, 45.f, 1}, Mapping{S::Ice_Move_Auto, 1, false, 0.f, 180.f, 7},
        Mapping{S::Ice_Move_Auto, 1, false, 0.f, 300.f, 7},
        // ... the player by its body's heading, and running by time when it faces forward.
        Mapping{S::Ice_Move_Auto, 0, false, 0.f, 180.f, 7}, Mapping{S::Ice_Move_Auto, 0, false, 0.5f, 0.f, 1},
        Mapping{S::Ice_Move_Auto, 0, false, 4.f, 0.f, 2}, Mapping{S::Ice_Move_Auto, 0, false, 4.5f, 0.f, 3},
        Mapping{S::Ice_Move_Auto, 0, true, 4.5f, 0.f, 12}));

class AnimationTest : public RacerWorld {
  protected:
    AnimationTest() { engine.Step(); }
    DummyRacer& racer = MakeRacer<DummyRacer>("Racer", {0.f, 0.f, 0.f});
};

TEST_F(AnimationTest, IdlePlaysTheIdleStateAtOnce) {
    racer._stage = CharacterStage::Kick;
    engine.RunFrames(2);
    ASSERT_TRUE(racer.anim->IsInState("Kick"));
    racer._stage = CharacterStage::Idle;
    engine.Step();
    EXPECT_TRUE(racer.anim->IsInState("Idle"));
    EXPECT_EQ(AnimStage(racer), 0);
}

// Run1 writes 2, and Lava_Move writes nothing but becomes the remembered stage. That is why the
// return to Run1 counts as a change and puts 2 over the 1 set in between.
TEST_F(AnimationTest, GoingBackFromLavaReappliesTheStateBefore) {
    racer._stage = CharacterStage::Run1;
    engine.Step();
    racer._stage = CharacterStage::Lava_Move;
    engine.Step();
    racer.anim->SetInteger("stage", 1);  // What the lava bridge's walking sets.
    racer._stage = CharacterStage::Run1;
    engine.Step();
    EXPECT_EQ(AnimStage(racer), 2);
}

TEST_F(AnimationTest, ClearingTheOldStageForcesTheCurrentOneAgain) {
    racer._stage = CharacterStage::Run2;
    engine.Step();
    racer.anim->SetInteger("stage", kUntouched);
    racer._oldstage = CharacterStage::None;
    engine.Step();
    EXPECT_EQ(AnimStage(racer), 3);
}

TEST_F(AnimationTest, ModelEventsReachTheRacer) {
    // No frame runs between these calls and the checks, so the events must act at once.
    racer.charEvent->None();
    EXPECT_EQ(AnimStage(racer), -1);
    racer.charEvent->SetBooster(true);
    EXPECT_TRUE(racer.charEvent->OLeft->activeSelf());
    EXPECT_TRUE(racer.charEvent->ORight->activeSelf());
    racer.charEvent->SetBooster(false);
    EXPECT_FALSE(racer.charEvent->OLeft->activeSelf());
}

}  // namespace
}  // namespace snowbridge::testing
