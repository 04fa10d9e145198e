#pragma once
// Helpers for the tween tests: a quiet engine, objects to tween, and a list that callbacks write to.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine::testing {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations equal up to the sign of the quaternion.
inline void ExpectSameRotation(Quat actual, Quat expected, float degrees = 0.05f) {
    EXPECT_LT(math::Angle(actual, expected), degrees);
}

class TweenTest : public EngineTest {
  protected:
    Transform& Object(const std::string& name = "target", Vec3 position = Vec3(0.f)) {
        Transform& t = scene().CreateGameObject(name).transform();
        t.setPosition(position);
        return t;
    }
    // A callback that writes `what` into the call list.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { calls.push_back(what); };
    }
    TweenManager& tweens() { return engine.tweens(); }

    CallLog calls;
};

}  // namespace engine::testing
