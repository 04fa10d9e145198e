/*
 * Builds the real character model, sets the animator's "stage" and measures where the body parts
 * end up once ModelPoser has posed them for the resulting state. The model stands at the origin
 * facing +z, so world z reads as forward reach and world y as height. The fixture records the rest
 * pose before the first frame, and tests compare against it to see that a pose has been undone. A
 * new stage takes effect on a step, so at least one runs between setting it and measuring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/RacerTemplates.h"
#include "content/Skins.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "view/ModelPoser.h"

namespace snowbridge {
namespace {

using engine::Vec3;

constexpr float kFrame = 1.f / 60.f;
// The order counts: the rest list is filled in the same order, so rest[5] is the left leg and
// rest[6] the right.
const char* const kParts[] = {"Torso", "Head", "Hat", "ArmL", "ArmR", "LegL", "LegR"};
// The far ends of the limbs, in their own space.
const Vec3 kFoot{0.f, -0.37f, 0.04f};
const Vec3 kHand{0.f, -0.38f, 0.f};

// The real character model, standing at the origin facing +z.
class ModelPoserTest : public engine::testing::EngineTest {
  public:
    ModelPoserTest() {
        content::SkinLook look;
        look.name = "Test";
        look.hat = "beanie";
        tpl = content::MakeCharacterModel(look, content::MakeRacerAnimator(), content::Palette{});
        model = &engine::Instantiate(*tpl);
        anim = model->GetComponent<engine::Animator>();
        // Recorded before the first step, while no pose has been applied; a frame later the idle
        // breathing would already be part of it.
        for (const char* name : kParts) {
            const engine::Transform& t = Part(name);
            rest.push_back({t.localPosition(), t.localRotation()});
        }
        engine.Step();
    }

    // The name must belong to a part of the model, as the result is dereferenced directly.
    engine::Transform& Part(const std::string& name) const { return *model->transform().Find(name); }
    // Takes the point from the leg's space to the world, so the result includes the leg's swing as
    // well as any lean or lift of the body above it.
    Vec3 Foot(const char* leg) const { return Part(leg).TransformPoint(kFoot); }
    Vec3 Hand(const char* arm) const { return Part(arm).TransformPoint(kHand); }
    void Stage(int stage) { anim->SetInteger("stage", stage); }

    // Every part back where the model was built.
    void ExpectRest() const {
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const engine::Transform& t = Part(kParts[i]);
            EXPECT_TRUE(engine::math::NearlyEqual(t.localPosition(), rest[i].first)) << kParts[i];
            EXPECT_LT(engine::math::Angle(t.localRotation(), rest[i].second), 0.01f) << kParts[i];
        }
        // The root is checked too, because a pose can move the whole model, as the ice jump does.
        EXPECT_TRUE(engine::math::NearlyEqual(model->transform().localPosition(), Vec3(0.f)));
        EXPECT_LT(engine::math::Angle(model->transform().localRotation(), engine::math::Identity()), 0.01f);
    }

    engine::TemplatePtr tpl;
    engine::GameObject* model = nullptr;
    engine::Animator* anim = nullptr;
    std::vector<std::pair<Vec3, engine::Quat>> rest;
};

TEST_F(ModelPoserTest, TheModelTemplateCarriesThePoser) {
    EXPECT_NE(model->GetComponent<ModelPoser>(), nullptr);
}

TEST_F(ModelPoserTest, IdleBreathesButKeepsTheLegsStill) {
    const Vec3 hip = Part("LegL").localPosition();
    // The extremes start far outside any real height, so the first sample replaces both.
    float torsoLow = 1e9f, torsoHigh = -1e9f;
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        EXPECT_LT(engine::math::Angle(Part("LegL").localRotation(), rest[5].second), 0.01f);
        EXPECT_LT(engine::math::Angle(Part("LegR").localRotation(), rest[6].second), 0.01f);
        EXPECT_TRUE(engine::math::NearlyEqual(Part("LegL").localPosition(), hip));
        torsoLow = std::min(torsoLow, Part("Torso").localPosition().y);
        torsoHigh = std::max(torsoHigh, Part("Torso").localPosition().y);
    }
    EXPECT_GT(torsoHigh - torsoLow, 0.01f) << "the chest should rise and fall";
    EXPECT_LT(torsoHigh - torsoLow, 0.05f);
}

struct Stride {
    const char* state;
    int stage;
    // GoogleTest finds this by argument lookup and prints the state name for a failing row instead
    // of raw bytes.
    friend void PrintTo(const Stride& s, std::ostream* os) { *os << s.state; }
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ModelPoserStrideTest : public ModelPoserTest, public ::testing::WithParamInterface<Stride> {};

// Sign changes of the left foot's forward offset over `frames`: two per stride.
int FootSwings(ModelPoserTest& t, engine::Engine& e, float& reach, bool& opposite, int frames = 60) {
    int swings = 0;
    float last = 0.f;
    reach = 0.f;
    opposite = false;
    for (int i = 0; i < frames; ++i) {
        e.Step();
        const float l = t.Foot("LegL").z, r = t.Foot("LegR").z;
        reach = std::max(reach, l);
        // The product is negative when the feet are on opposite sides of z = 0, and the margin
        // ignores near misses: 0.2 and -0.2 give -0.04 and count, 0.05 and -0.05 give -0.0025 and
        // do not.
        if (l * r < -0.01f) opposite = true;
        // The first frame has no earlier offset to compare with, so it cannot count as a swing.
        if (i > 0 && (l > 0.f) != (last > 0.f)) ++swings;
        last = l;
    }
    return swings;
}

TEST_P(ModelPoserStrideTest, LegsSwingOppositeEachOther) {
    Stage(GetParam().stage);
    engine.Step();
    ASSERT_EQ(anim->stateName(), GetParam().state);
    float reach = 0.f;
    bool opposite = false;
    const int swings = FootSwings(*this, engine, reach, opposite);
    EXPECT_GT(reach, 0.15f) << "the foot should come well forward of the hip";
    EXPECT_TRUE(opposite) << "one foot forward while the other is back";
    // Two sign changes in 60 frames make one full stride a second, the least that passes as
    // running.
    EXPECT_GE(swings, 2);
}

// The state names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Runs, ModelPoserStrideTest,
                         ::testing::Values(Stride{"Run", 1}, Stride{"RunFast", 2}, Stride{"Push", 3},
                                           Stride{"Boost", 12}),
                         [](const auto& row) { return std::string(row.param.state); });

TEST_F(ModelPoserTest, FastRunsStrideMoreOftenAndFurther) {
    // Each pace gets one step to switch state and then 180 frames of counting. Swings are whole
    // numbers, and three seconds leave more room than one for close paces to differ.
    auto measure = [&](int stage, float& reach) {
        Stage(stage);
        engine.Step();
        bool opposite = false;
        return FootSwings(*this, engine, reach, opposite, 180);
    };
    float runReach = 0.f, fastReach = 0.f, boostReach = 0.f;
    const int run = measure(1, runReach);
    const int fast = measure(2, fastReach);
    const int boost = measure(12, boostReach);
    EXPECT_GT(fast, run);
    EXPECT_GT(boost, fast);
    EXPECT_GT(fastReach, runReach);
}

TEST_F(ModelPoserTest, PushLeansTheBodyOverTheBall) {
    Stage(3);
    engine.RunFrames(10);
    EXPECT_GT(Part("Head").position().z, 0.3f);
    EXPECT_GT(Hand("ArmL").z, 0.3f);
    EXPECT_GT(Hand("ArmR").z, 0.3f);
}

TEST_F(ModelPoserTest, TheKickPeaksAtTheKickEvent) {
    Stage(6);
    // The kicking foot is highest at the top of the swing.
    float bestHeight = -1e9f, bestTime = -1.f, bestReach = 0.f, lowest = 1e9f;
    // One second of frames, in which the highest point of the right foot is kept together with its
    // forward reach and the clip time at that moment.
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        ASSERT_EQ(anim->stateName(), "Kick");
        const Vec3 foot = Foot("LegR");
        lowest = std::min(lowest, foot.z);
        // Strictly greater keeps the earliest frame when several share the greatest height.
        if (foot.y > bestHeight) {
            bestHeight = foot.y;
            bestReach = foot.z;
            bestTime = anim->clipTime();
        }
    }
    const engine::AnimationClip* clip = anim->clip();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->events.size(), 1u);
    // The pose is sampled once a frame, so the highest sample can lie beside the true peak; one
    // and a half frames, 0.025 s, allow for that.
    EXPECT_NEAR(bestTime, clip->events[0].time, 1.5f * kFrame);
    EXPECT_GT(bestReach, 0.3f) << "the kicking foot should swing out in front";
    EXPECT_GT(bestHeight, 0.3f) << "up to hip height";
    EXPECT_LT(lowest, -0.1f) << "the leg should draw back before it swings";
    EXPECT_NEAR(Foot("LegR").z, Foot("LegL").z, 0.02f) << "the kick is over by the end of the clip";
}

// What a pose should look like a second into its state.
struct Shape {
    const char* state;
    int stage;
    // Receives the whole fixture, so each row can measure the parts it cares about. The helpers it
    // calls have to be public for that.
    std::function<void(const ModelPoserTest&)> check;
    friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.state; }
};

class ModelPoserShapeTest : public ModelPoserTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ModelPoserShapeTest, Reads) {
    Stage(GetParam().stage);
    // A full second lets the pose settle before it is judged, so the checks see the held shape and
    // not the way into it.
    engine.RunFrames(60);
    ASSERT_EQ(anim->stateName(), GetParam().state);
    GetParam().check(*this);
}

const float kShoulder = 0.98f;

INSTANTIATE_TEST_SUITE_P(States, ModelPoserShapeTest,
                         ::testing::Values(Shape{"Die", 5,
                                                 [](const ModelPoserTest& m) {
                                                     // Flat on its back: the head behind the feet, low to the
                                                     // ground, not below it.
                                                     const Vec3 head = m.Part("Head").position();
                                                     EXPECT_LT(head.z, -1.f);
                                                     EXPECT_LT(head.y, 0.5f);
                                                     EXPECT_GT(head.y, 0.f);
                                                 }},
                                           Shape{"Cheer", 11,
                                                 [](const ModelPoserTest& m) {
                                                     // Raised hands must be above 0.98 + 0.15 = 1.13 in
                                                     // world height.
                                                     EXPECT_GT(m.Hand("ArmL").y, kShoulder + 0.15f);
                                                     EXPECT_GT(m.Hand("ArmR").y, kShoulder + 0.15f);
                                                 }},
                                           Shape{"IceMove", 7,
                                                 [](const ModelPoserTest& m) {
                                                     // The left arm is on the negative x side, so arms
                                                     // held out wide give hands beyond -0.6 and 0.6.
                                                     EXPECT_LT(m.Hand("ArmL").x, -0.6f);
                                                     EXPECT_GT(m.Hand("ArmR").x, 0.6f);
                                                 }}),
                         [](const auto& row) { return std::string(row.param.state); });

TEST_F(ModelPoserTest, CheerWavesTheArms) {
    Stage(11);
    // These frames keep the change into the state out of the measured range, where raising the
    // arms could pass for waving.
    engine.RunFrames(5);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 72; ++i) {
        engine.Step();
        low = std::min(low, Hand("ArmR").x);
        high = std::max(high, Hand("ArmR").x);
    }
    EXPECT_GT(high - low, 0.1f);
}

TEST_F(ModelPoserTest, IceJumpHopsAndLands) {
    Stage(8);
    float top = 0.f;
    // The first 36 frames, 0.6 s, must take in the top of the hop; 10 more must be enough to bring
    // the model back to the ground.
    for (int i = 0; i < 36; ++i) {
        engine.Step();
        top = std::max(top, model->transform().localPosition().y);
    }
    EXPECT_GT(top, 0.3f);
    engine.RunFrames(10);
    EXPECT_NEAR(model->transform().localPosition().y, 0.f, 1e-4f);
}

TEST_F(ModelPoserTest, LeavingAPoseGivesTheRestPoseBack) {
    // A run, a fall and a hop, each left after 20 frames and so not from a standing pose.
    for (int stage : {1, 5, 8}) {
        SCOPED_TRACE(stage);
        Stage(stage);
        engine.RunFrames(20);
        Stage(0);
        // A single step has to be enough, so a slow blend back to rest would fail the checks
        // below.
        engine.Step();
        // Idle still breathes with the upper body; the legs and the root are exactly at rest.
        EXPECT_LT(engine::math::Angle(Part("LegR").localRotation(), rest[6].second), 0.01f);
        EXPECT_TRUE(engine::math::NearlyEqual(model->transform().localPosition(), Vec3(0.f)));
        EXPECT_LT(engine::math::Angle(model->transform().localRotation(), engine::math::Identity()), 0.01f);
    }
}

TEST_F(ModelPoserTest, DisablingThePoserMidPoseRestoresEveryPart) {
    Stage(5);
    engine.RunFrames(20);
    model->GetComponent<ModelPoser>()->setEnabled(false);
    // No frame runs after the poser is disabled, so disabling it must itself put the parts back.
    // The second check, five frames on, shows that nothing poses them again.
    ExpectRest();
    engine.RunFrames(5);
    ExpectRest();
}

TEST_F(ModelPoserTest, AStateWithoutAPoseStandsAtRest) {
    Stage(2);
    engine.RunFrames(10);
    // Play names the state directly while "stage" still holds 2.
    anim->Play("Run");
    engine.Step();
    EXPECT_GT(std::abs(Foot("LegL").z - Foot("LegR").z), 0.f);
    Stage(-1);  // Idle again, by its own rule.
    engine.Step();
    // One step after the change the left leg must be back at its recorded turn, with nothing left
    // of the stride.
    EXPECT_LT(engine::math::Angle(Part("LegL").localRotation(), rest[5].second), 0.01f);
}

}  // namespace
}  // namespace snowbridge
