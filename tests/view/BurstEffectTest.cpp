/*
 * Spawns pooled effects from the content templates and follows them frame by frame: the puff's
 * bits fly out, shrink and end hidden, and a single snow bit hops, lands and shrinks away. Each
 * effect is also despawned and spawned again, because the pool hands back the same object and
 * whatever the last run left in positions, scales and active flags has to be reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/EffectTemplates.h"
#include "content/Palette.h"
#include "engine/core/Transform.h"
#include "engine/util/SimplePool.h"
#include "support/EngineFixture.h"
#include "view/BurstEffect.h"
#include "view/SnowBitHop.h"

namespace snowbridge {
namespace {

using engine::Vec3;

class BurstEffectTest : public engine::testing::EngineTest {
  public:
    // The snow puff (the fireworks have their own effect, FireworkBurst).
    static engine::TemplatePtr Make() { return content::MakeSnowBreakTemplate(content::Palette{}); }
    // Distance of each child from the effect's own origin, in child order, so index i means the
    // same bit in lists taken at different times.
    static std::vector<float> Reach(const engine::GameObject& fx) {
        std::vector<float> out;
        for (const engine::Transform* c : fx.transform().children())
            out.push_back(glm::length(c->localPosition()));
        return out;
    }
};

TEST_F(BurstEffectTest, BitsFlyOutwardShrinkAndEndHidden) {
    engine::TemplatePtr tpl = Make();
    engine::GameObject& fx = engine::SimplePool::Spawn(tpl, {3.f, 1.f, 5.f}, engine::math::Identity());
    ASSERT_NE(fx.GetComponent<BurstEffect>(), nullptr);
    const std::vector<float> start = Reach(fx);
    // The loops below run over this list, so an empty one would let the test pass without checking
    // a single bit.
    ASSERT_GE(start.size(), 10u);
    // The puff is sampled after 12, 24 and 54 frames, that is 0.2, 0.4 and 0.9 s: twice while the
    // bits still travel, then when they must be gone.
    engine.RunFrames(12);
    const std::vector<float> early = Reach(fx);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_GT(early[i], start[i] + 0.2f) << "bit " << i;
        EXPECT_LT(fx.transform().GetChild(i).localScale().x, 1.f) << "bit " << i;
    }
    engine.RunFrames(12);
    const std::vector<float> later = Reach(fx);
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_GT(later[i], early[i]) << "bit " << i;
    engine.RunFrames(30);
    for (const engine::Transform* c : fx.transform().children()) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_LT(c->localScale().x, 0.05f);
    }
    EXPECT_TRUE(fx.activeSelf()) << "the spawner puts the effect away, not the effect itself";
}

TEST_F(BurstEffectTest, APooledCopyReplaysFromTheStart) {
    engine::TemplatePtr tpl = Make();
    engine::GameObject& first = engine::SimplePool::Spawn(tpl, Vec3(0.f), engine::math::Identity());
    const std::vector<float> start = Reach(first);
    engine.RunFrames(60);
    engine::SimplePool::Despawn(first);
    engine.Step();
    engine::GameObject& again = engine::SimplePool::Spawn(tpl, Vec3(0.f), engine::math::Identity());
    // With a fresh copy instead of the same object, the checks below would prove nothing about the
    // reset.
    ASSERT_EQ(&again, &first);
    // No frame runs between the spawn and this reading, so the reset has to happen during the
    // spawn itself.
    const std::vector<float> reset = Reach(again);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(reset[i], start[i], 1e-4f);
        EXPECT_TRUE(again.transform().GetChild(i).gameObject().activeSelf());
        EXPECT_NEAR(again.transform().GetChild(i).localScale().x, 1.f, 1e-4f);
    }
    engine.RunFrames(12);
    EXPECT_GT(Reach(again)[0], start[0] + 0.2f);
}

class SnowBitHopTest : public engine::testing::EngineTest {};

TEST_F(SnowBitHopTest, HopsOutwardLandsAndShrinksAway) {
    engine::TemplatePtr tpl = content::MakeSnowBitTemplate(content::Palette{});
    const Vec3 from{2.f, 1.f, 4.f};
    engine::GameObject& bit = engine::SimplePool::Spawn(tpl, from, engine::math::Identity());
    ASSERT_NE(bit.GetComponent<SnowBitHop>(), nullptr);
    // As the ball's spray sizes it after spawning.
    bit.transform().setLocalScale(Vec3(1.2f));
    float top = from.y;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        top = std::max(top, bit.transform().position().y);
    }
    EXPECT_GT(top, from.y + 0.2f);
    EXPECT_LT(bit.transform().localScale().x, 1.2f);
    engine.RunFrames(10);
    const Vec3 end = bit.transform().position();
    EXPECT_NEAR(end.y, from.y, 1e-3f) << "it lands where it started from, height-wise";
    // The height is left out so that only travel over the ground counts.
    EXPECT_GT(glm::length(Vec3(end.x - from.x, 0.f, end.z - from.z)), 0.3f);
    EXPECT_LT(bit.transform().localScale().x, 1e-3f);

    // Shown again somewhere else, it hops from there at full size.
    engine::SimplePool::Despawn(bit);
    engine::GameObject& again = engine::SimplePool::Spawn(tpl, {-3.f, 0.f, 0.f}, engine::math::Identity());
    ASSERT_EQ(&again, &bit);
    again.transform().setLocalScale(Vec3(1.f));
    engine.RunFrames(6);
    EXPECT_GT(again.transform().position().y, 0.05f);
    EXPECT_NEAR(again.transform().localScale().x, 1.f, 1e-4f);
    // A hop still tied to the first place, (2, 1, 4), would be more than 6 units away from here.
    EXPECT_LT(glm::length(again.transform().position() - Vec3(-3.f, 0.f, 0.f)), 0.5f);
}

}  // namespace
}  // namespace snowbridge
