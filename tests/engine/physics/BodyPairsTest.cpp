// Colliders of bodies meet each other wherever they are along the course: every overlapping pair with a
// trigger on some side makes a contact, as a test of every pair would find, however long or short each
// one reaches along z.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

TEST_F(PhysicsTest, BodyCollidersMeetEveryOverlappingOneWhateverTheirReachAlongZ) {
    std::vector<Collider*> all;
    // A long rod from z = -1 to 61 that begins first and ends last, short balls spread along it (some
    // meeting the box), a solid box among them, and a ball far off to the side.
    BoxCollider& rod = Box("rod", {0.f, 0.f, 30.f}, {0.5f, 0.5f, 62.f}, true);
    Kinematic(rod);
    all.push_back(&rod);
    for (int i = 0; i < 24; ++i) {
        const float z = 2.5f * static_cast<float>(i) + (i % 3 == 0 ? 0.4f : 0.f);
        SphereCollider& ball = Ball("ball" + std::to_string(i), {0.f, 0.f, z}, 0.7f, i % 2 == 0);
        Kinematic(ball);
        all.push_back(&ball);
    }
    BoxCollider& solid = Box("solid", {0.f, 0.f, 20.f}, Vec3(3.f));
    Kinematic(solid);
    all.push_back(&solid);
    SphereCollider& aside = Ball("aside", {10.f, 0.f, 20.f}, 0.7f, true);
    Kinematic(aside);
    all.push_back(&aside);
    Steps(1);

    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const WorldShape& a = all[i]->worldShape();
            const WorldShape& b = all[j]->worldShape();
            if ((all[i]->isTrigger || all[j]->isTrigger) && collision::BoundsOverlap(a, b) &&
                collision::Overlaps(a, b))
                ++expected;
        }
    ASSERT_GE(expected, 25u);  // The rod alone meets every ball on it and the box.
    EXPECT_EQ(world().contactCount(), expected);
}

// A trigger on a body, put somewhere else between steps, is met where it now is, whether its body is
// moved only by code (kinematic) or also by the step.
TEST_F(PhysicsTest, ATriggerOnABodyPutElsewhereIsMetWhereItNowIs) {
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "moved by the step");
        const std::string name = kinematic ? "kinematic" : "floating";
        Box("wall" + name, {0.f, 0.f, kinematic ? 0.f : 50.f}, Vec3(2.f));
        SphereCollider& body = Ball(name, {0.f, 0.f, 25.f}, 0.5f, true);
        if (kinematic)
            Kinematic(body);
        else
            Floating(body);
        Steps(3);
        TakeLog();

        body.transform().setPosition({0.f, 0.f, kinematic ? 0.f : 50.f});
        Steps(1);
        EXPECT_THAT(TakeLog(), ::testing::UnorderedElementsAre(name + ".Enter(wall" + name + ")",
                                                               "wall" + name + ".Enter(" + name + ")"));
    }
}

}  // namespace
}  // namespace engine
