/*
 * Steps a BoosterFx in a small scene and checks the two motions it gives: children streaming
 * towards negative local z and coming round again, and the object itself turning about y. Each
 * test adds the component, hangs children under its object and reads their local positions after
 * some frames, so the parent's own turn does not enter the numbers. Settings that differ from the
 * defaults are written before the first frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "view/BoosterFx.h"

namespace snowbridge {
namespace {

using engine::Vec3;

class BoosterFxTest : public engine::testing::EngineTest {};

TEST_F(BoosterFxTest, StreaksStreamBackAndComeRoundAgainInFront) {
    engine::GameObject& wind = scene().CreateGameObject("Wind");
    auto& fx = wind.AddComponent<BoosterFx>();
    engine::GameObject& a = scene().CreateGameObject("A", &wind.transform());
    engine::GameObject& b = scene().CreateGameObject("B", &wind.transform());
    a.transform().setLocalPosition({0.3f, 1.f, 0.5f});
    b.transform().setLocalPosition({-0.3f, 0.5f, 0.f});
    engine.Step();
    EXPECT_LT(a.transform().localPosition().z, 0.5f) << "backwards";
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.3f) << "only along z";
    float lowest = 1.f, highest = -2.f;
    bool wrapped = false;
    float before = a.transform().localPosition().z;
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        const float z = a.transform().localPosition().z;
        // Streaming lowers z, so a value above the previous frame's means the streak has jumped
        // back to the front.
        wrapped = wrapped || z > before;
        before = z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GE(lowest, fx.back);
    EXPECT_LE(highest, fx.front);
    EXPECT_NE(a.transform().localPosition().z, b.transform().localPosition().z - 0.5f)
        << "the streaks do not move as one block";
}

TEST_F(BoosterFxTest, ARingTurnsAtItsSpinAndKeepsItsChildrenStillWithoutStreaming) {
    engine::GameObject& ring = scene().CreateGameObject("Ring");
    auto& fx = ring.AddComponent<BoosterFx>();
    fx.streamSpeed = 0.f;
    fx.spin = 90.f;
    engine::GameObject& child = scene().CreateGameObject("Mark", &ring.transform());
    child.transform().setLocalPosition({1.f, 0.f, 0.f});
    engine.RunFrames(60);  // One second.
    // 90 degrees a second over 60 frames is a quarter turn; the absolute value accepts either
    // direction.
    EXPECT_NEAR(std::abs(ring.transform().localEulerAngles().y), 90.f, 1.f);
    EXPECT_EQ(child.transform().localPosition(), Vec3(1.f, 0.f, 0.f));
}

}  // namespace
}  // namespace snowbridge
