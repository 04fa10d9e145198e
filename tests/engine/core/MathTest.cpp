#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(MathEuler, TurnsAxesTheWayTheCourseExpects) {
    const EulerCase cases[] = {
        {{0, 90, 0}, math::Forward(), math::Right()},  // Yaw 90 turns forward into right.
        {{0, -90, 0}, math::Forward(), -math::Right()},
        {{90, 0, 0}, math::Forward(), -math::Up()},  // Pitch 90 looks down.
        {{0, 0, 90}, math::Right(), math::Up()},     // Roll 90 lifts the right axis.
        {{0, 180, 0}, math::Forward(), -math::Forward()},
        // z applies first, then x, then y: roll 90 then yaw 90 sends right to up, forward to right.
        {{0, 90, 90}, math::Right(), math::Up()},
        {{90, 90, 0}, math::Forward(), -math::Up()},
        {{0, 90, 90}, math::Up(), math::Forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(math::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(MathEuler, ToEulerInvertsEuler) {
    const Vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {0, 270, 0}, {80, 10, 0}, {300, 200, 100}};
    for (Vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
        Quat q = math::Euler(a);
        Quat back = math::Euler(math::ToEuler(q));
        EXPECT_LT(math::Angle(q, back), 0.01f);
        Vec3 e = math::ToEuler(q);
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.f);
            EXPECT_LT(v, 360.f);
        }
    }
}

TEST(MathLookRotation, FacesTheDirectionWithUpKept) {
    Quat q = math::LookRotation({1, 0, 1});
    ExpectNear(q * math::Forward(), glm::normalize(Vec3(1, 0, 1)));
    ExpectNear(q * math::Up(), math::Up());
    EXPECT_NEAR(math::ToEuler(q).y, 45.f, 1e-3f);
    // Straight up has no heading to keep: still a valid rotation facing up.
    ExpectNear(math::LookRotation(math::Up()) * math::Forward(), math::Up());
    // A zero direction leaves the identity.
    EXPECT_LT(math::Angle(math::LookRotation(Vec3(0.f)), math::Identity()), 1e-3f);
}

}  // namespace
}  // namespace engine
