/*
 * Drops the same box onto a tilted slab twice, each time in a fresh engine, with the body's
 * friction at 0 and then at 1. It compares how far the box travels along z in the two seconds
 * after it has had time to land.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// A box resting on a ramp tilted 20 degrees: with friction it stays put, without it slides down.
TEST(RigidbodyFriction, HoldsOnARampOnlyWithFriction) {
    for (float friction : {0.f, 1.f}) {
        SCOPED_TRACE(friction);
        Engine e(testing::QuietConfig());
        Scene& s = e.scenes().activeScene();
        GameObject& ramp = s.CreateGameObject("ramp");
        ramp.transform().setEulerAngles({-20.f, 0.f, 0.f});  // Rising towards +z.
        ramp.AddComponent<BoxCollider>(Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 40.f));
        GameObject& walker = s.CreateGameObject("walker");
        walker.transform().setPosition({0.f, 0.6f, 0.f});
        walker.AddComponent<BoxCollider>(Vec3(0.f, 0.5f, 0.f), Vec3(0.6f));
        walker.AddComponent<Rigidbody>().friction = friction;
        e.RunFor(0.5f);
        // The walker starts above the slope, so the first half second absorbs the landing, which
        // would otherwise count against the 0.05 limit.
        const float settledZ = walker.transform().position().z;
        e.RunFor(2.f);
        const float moved = std::abs(walker.transform().position().z - settledZ);
        if (friction > 0.f)
            EXPECT_LT(moved, 0.05f);
        else
            EXPECT_GT(moved, 1.f);
    }
}

}  // namespace
}  // namespace engine
