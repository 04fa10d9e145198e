/*
 * Checks what a racer's own frame does with its state. A test sets up one racer, writes its stage,
 * flags and running time directly, steps the engine and reads back what the frame made of them.
 * Where a test loops over cases, they share that racer, so a case has to set again whatever an
 * earlier one changed.
 */
#include <gtest/gtest.h>

#include "racers/ai/AiFixture.h"

namespace snowbridge::testing::ai {
namespace {

using engine::Vec3;

// The racer stands set up on island 0 and play is off, so nothing but its own frame moves it.
class AiFrameTest : public AiTest {
  protected:
    AIPlayer& Standing() {
        StartRace(0, 1);
        return racer(1);
    }
};

// The running time a frame starts with and the stage expected after it.
struct RunCase {
    float timeRun;
    CharacterStage stage;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << "running " << c.timeRun << " s";
}

class AiRunStageTest : public AiFrameTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(AiRunStageTest, RunningStageFollowsRunningTime) {
    AIPlayer& ai = Standing();
    // With a growth speed of 1 the expected scale is just the new running time plus 1.
    ai.speedSnow = 1.f;
    ai._stage = CharacterStage::Run0;
    ai._timeRun = GetParam().timeRun;
    engine.Step();
    EXPECT_EQ(ai._stage, GetParam().stage);
    EXPECT_FLOAT_EQ(ai._timeRun, GetParam().timeRun + kFrame);
    // Past the time a snowball takes to show, it grows with the running time.
    if (GetParam().timeRun + kFrame >= ai.timeCreateSnow) {
        EXPECT_TRUE(ai.objSnow->activeSelf());
        EXPECT_FLOAT_EQ(ai.objSnow->transform().localScale().x, GetParam().timeRun + kFrame + 1.f);
    } else {
        EXPECT_FALSE(ai.objSnow->activeSelf());
    }
}

// Both limits are inclusive: 0.5 and 4 keep the lower stage even though the same frame carries the
// time past them, so the stage goes by the time the frame began with.
INSTANTIATE_TEST_SUITE_P(Cases, AiRunStageTest,
                         ::testing::Values(RunCase{0.f, CharacterStage::Run0},
                                           RunCase{0.5f, CharacterStage::Run0},
                                           RunCase{0.51f, CharacterStage::Run1},
                                           RunCase{4.f, CharacterStage::Run1},
                                           RunCase{4.01f, CharacterStage::Run2}));

// Each case breaks one condition for counting running time. 2 s would read as Run1, so a standing
// or downed racer whose stage were taken from the time would show it.
TEST_F(AiFrameTest, NoRunningTimeUnlessRunningOffABridge) {
    AIPlayer& ai = Standing();
    const struct {
        const char* what;
        CharacterStage stage;
        bool onBridge;
        bool blocked;
    } cases[] = {{"standing", CharacterStage::Idle, false, false},
                 {"down", CharacterStage::Die, false, false},
                 {"carried", CharacterStage::Run1, false, true},
                 {"on a bridge", CharacterStage::Run1, true, false}};
    for (const auto& c : cases) {
        ai._stage = c.stage;
        ai._isInBridge = c.onBridge;
        ai.isBlockControl = c.blocked;
        ai._timeRun = 2.f;
        engine.Step();
        EXPECT_FLOAT_EQ(ai._timeRun, 2.f) << c.what;
        EXPECT_EQ(ai._stage, c.stage) << c.what;
    }
}

TEST_F(AiFrameTest, SelfRunningIceShowsTheRunByRunningTimeWhileClimbing) {
    AIPlayer& ai = Standing();
    ai._isInBridge = true;
    ai._stage = CharacterStage::Ice_Move_Auto;
    ai._isMoveUp = true;
    // The limits match those of the running stages: 0.5 still gives 1 and 4 still gives 2.
    const std::pair<float, int> cases[] = {{0.5f, 1}, {0.6f, 2}, {4.f, 2}, {4.5f, 3}};
    for (auto [timeRun, value] : cases) {
        ai._timeRun = timeRun;
        // Time stands still on a bridge, so both frames see the same running time.
        engine.RunFrames(2);
        EXPECT_EQ(ai.anim->GetInteger("stage"), value) << timeRun;
        EXPECT_FLOAT_EQ(ai._timeRun, timeRun);
    }
    // Not climbing: the value the animation mapping gave is left alone.
    ai._isMoveUp = false;
    // 7 lies outside the values 1 to 3 used above, so a write by the frame would show; 4.5 s would
    // have given 3.
    ai.anim->SetInteger("stage", 7);
    ai._timeRun = 4.5f;
    engine.RunFrames(2);
    EXPECT_EQ(ai.anim->GetInteger("stage"), 7);
}

TEST_F(AiFrameTest, OnLavaTheCharacterStandsOnItsSnowball) {
    AIPlayer& ai = Standing();
    engine::Transform& model = ai.anim->transform();
    ai._isInBridge = true;
    ai._stage = CharacterStage::Lava_Move;
    engine.Step();
    // Compared in world space because the two hang under different parents, the body and the
    // snowball.
    EXPECT_TRUE(engine::math::NearlyEqual(model.position(), ai.transSnowTop->transform().position()));
    ai._isInBridge = false;
    engine.Step();
    EXPECT_EQ(model.localPosition(), Vec3{0.f});
    // Being on a bridge is not enough: a stage other than the lava one also puts the model back at
    // its own origin.
    ai._isInBridge = true;
    ai._stage = CharacterStage::Ice_Move;
    engine.Step();
    EXPECT_EQ(model.localPosition(), Vec3{0.f});
}

TEST_F(AiFrameTest, TrailDrawsOnlyOffBridgesWithASnowball) {
    AIPlayer& ai = Standing();
    engine::TrailRenderer& trail = *ai.objTrail;
    const struct {
        const char* what;
        bool onBridge;
        bool blocked;
        bool snowShown;
        bool drawingBefore;
        bool drawingAfter;
    } cases[] = {{"on a bridge", true, false, true, true, false},
                 {"carried", false, true, true, true, false},
                 {"snowball out", false, false, true, false, true},
                 {"no snowball: left as it is", false, false, false, false, false},
                 {"no snowball, drawing: left as it is", false, false, false, true, true}};
    for (const auto& c : cases) {
        ai._isInBridge = c.onBridge;
        ai.isBlockControl = c.blocked;
        ai.objSnow->SetActive(c.snowShown);
        ai._stage = CharacterStage::Idle;
        trail.emitting = c.drawingBefore;
        engine.Step();
        EXPECT_EQ(trail.emitting, c.drawingAfter) << c.what;
    }
}

}  // namespace
}  // namespace snowbridge::testing::ai
