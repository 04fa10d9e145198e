/*
 * Spawns the firework template from the pool and steps it through Rising, Bursting and Done,
 * checking what shows in each: the rocket, then the sparks, then neither. Where the moment of
 * change matters, the tests step until the phase changes instead of counting frames. They also
 * check that the side of the spawn point decides which way the shell opens, that a pooled copy
 * replays from the ground at full brightness, and that two copies alive together fade
 * independently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/EffectTemplates.h"
#include "content/Palette.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/util/SimplePool.h"
#include "support/EngineFixture.h"
#include "view/FireworkBurst.h"

namespace snowbridge {
namespace {

using engine::Vec3;
using Phase = FireworkBurst::Phase;

class FireworkBurstTest : public engine::testing::EngineTest {
  protected:
    // As the finish places one: at the ball's height and depth, one unit to a side, six times bigger.
    engine::GameObject& SpawnAt(float x) {
        engine::GameObject& fx = engine::SimplePool::Spawn(tpl, {x, 0.5f, 30.f}, engine::math::Identity());
        fx.transform().setLocalScale(Vec3(6.f));
        return fx;
    }
    static FireworkBurst& Shell(engine::GameObject& fx) {
        FireworkBurst* shell = fx.GetComponentInChildren<FireworkBurst>(true);
        EXPECT_NE(shell, nullptr);
        return *shell;
    }
    static std::vector<engine::Transform*> Sparks(FireworkBurst& shell) {
        return shell.burst->transform().children();
    }
    // The fade is read from the spark's material, so copies sharing one material would show each
    // other's fade here.
    static float Alpha(engine::Transform& spark) {
        return spark.gameObject().GetComponent<engine::MeshRenderer>()->material->color.a;
    }

    engine::TemplatePtr tpl = content::MakeFireworkTemplate(content::Palette{});
};

TEST_F(FireworkBurstTest, ARocketRisesThenBurstsIntoSparksThatSpreadAndFadeAway) {
    engine::GameObject& fx = SpawnAt(1.f);
    FireworkBurst& shell = Shell(fx);
    ASSERT_GE(Sparks(shell).size(), 20u);

    // The rocket climbs; no spark shows yet.
    float lastY = fx.transform().position().y;
    int risingFrames = 0;
    // Ends at the burst, or after 120 rising frames. The step that starts the burst skips the
    // checks in the body, as the rocket is hidden by then.
    while (shell.phase() != Phase::Bursting && risingFrames < 120) {
        engine.Step();
        if (shell.phase() != Phase::Rising) continue;
        ++risingFrames;
        ASSERT_TRUE(shell.rocket->activeInHierarchy());
        EXPECT_FALSE(shell.burst->activeInHierarchy());
        const float y = shell.rocket->transform().position().y;
        EXPECT_GT(y, lastY) << "frame " << risingFrames;
        lastY = y;
    }
    ASSERT_EQ(shell.phase(), Phase::Bursting);
    EXPECT_GT(risingFrames, 5);
    // lastY comes from the last rising frame; from a start at 0.5 the rocket must have passed 4.5.
    EXPECT_GT(lastY, 0.5f + 4.f) << "bursts well above the ball";
    EXPECT_FALSE(shell.rocket->activeInHierarchy());
    // Copied once, so every later distance is measured from the point where the shell opened.
    const Vec3 centre = shell.burst->transform().position();
    EXPECT_GT(centre.x, 1.f + 0.5f) << "the right-hand shell opens to the right, off the ball";

    // Bright sparks flying apart from the burst, slowing as they go, then fading out.
    auto reach = [&] {
        // The mean over all sparks, so a single spark's direction does not decide the result.
        float sum = 0.f;
        for (engine::Transform* s : Sparks(shell)) sum += glm::length(s->position() - centre);
        return sum / static_cast<float>(Sparks(shell).size());
    };
    engine.Step();
    EXPECT_NEAR(Alpha(*Sparks(shell).front()), 1.f, 1e-4f);
    const float r1 = reach();
    engine.RunFrames(10);
    const float r2 = reach();
    engine.RunFrames(10);
    const float r3 = reach();
    EXPECT_GT(r2, r1 + 0.5f);
    EXPECT_GT(r3, r2);
    // Both spans are 10 frames long, so the distances gained compare like speeds: a smaller second
    // gain means the sparks are slowing.
    EXPECT_LT(r3 - r2, r2 - r1) << "the sparks should slow down";
    float lastAlpha = Alpha(*Sparks(shell).front());
    bool faded = false;
    while (shell.phase() == Phase::Bursting) {
        engine.Step();
        const float a = Alpha(*Sparks(shell).front());
        // Alpha may hold or fall from one frame to the next but not rise; the tiny margin takes up
        // float rounding.
        EXPECT_LE(a, lastAlpha + 1e-6f);
        lastAlpha = a;
        faded = faded || a < 0.2f;
    }
    EXPECT_TRUE(faded) << "the sparks never faded";
    EXPECT_EQ(shell.phase(), Phase::Done);
    EXPECT_FALSE(shell.burst->activeInHierarchy());
    EXPECT_FALSE(shell.rocket->activeInHierarchy());
    EXPECT_TRUE(fx.activeSelf()) << "the effect stays in the scene until the reload";
}

TEST_F(FireworkBurstTest, TheLeftShellOpensToTheLeftAndAPooledCopyReplays) {
    engine::GameObject& left = SpawnAt(-1.f);
    FireworkBurst& shell = Shell(left);
    while (shell.phase() != Phase::Bursting) engine.Step();
    EXPECT_LT(shell.burst->transform().position().x, -1.f - 0.5f);
    engine.RunFrames(120);
    ASSERT_EQ(shell.phase(), Phase::Done);

    engine::SimplePool::Despawn(left);
    engine.Step();
    engine::GameObject& again = SpawnAt(-1.f);
    // The shell reference from the first run is used again below, which is valid only because the
    // pool returned the same object.
    ASSERT_EQ(&again, &left);
    engine.Step();
    EXPECT_EQ(shell.phase(), Phase::Rising);
    // One frame into the replay the rocket must be below 2, while a rocket left at its burst
    // height would be far above that.
    EXPECT_LT(shell.rocket->transform().position().y, 0.5f + 1.5f)
        << "the rocket leaves from the ground again";
    while (shell.phase() != Phase::Bursting) engine.Step();
    engine.Step();
    EXPECT_NEAR(Alpha(*Sparks(shell).front()), 1.f, 1e-4f) << "a replay starts bright again";
}

// Each shell has colours of its own: fading one must not fade the other side's, nor the big show's.
TEST_F(FireworkBurstTest, TwoCopiesFadeApart) {
    engine::GameObject& a = SpawnAt(-1.f);
    // The head start puts the first shell well into its fade by the time the second one bursts.
    engine.RunFrames(50);
    engine::GameObject& b = SpawnAt(1.f);
    // The first copy is still out when the second is asked for, so the pool has to supply another
    // object.
    ASSERT_NE(&a, &b);
    FireworkBurst& first = Shell(a);
    FireworkBurst& second = Shell(b);
    while (second.phase() != Phase::Bursting) engine.Step();
    engine.Step();
    EXPECT_LT(Alpha(*Sparks(first).front()), 0.9f);
    EXPECT_NEAR(Alpha(*Sparks(second).front()), 1.f, 1e-4f);
}

}  // namespace
}  // namespace snowbridge
