#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "racers/RideGate.h"
#include "support/EngineFixture.h"

namespace snowbridge::testing {
namespace {

class FakeRide : public engine::Component, public RideGate {
  public:
    const char* gateTag() const override { return "Ray"; }
    void OnRacerEnter(CharacterBase& /*racer*/) override {}
};

// Which volume leads to a ride: the gate must carry the volume's tag, and one on a parent counts only
// when asked for (the player looks up from the volume, a computer racer only at the volume itself).
TEST(RideGateTest, AVolumeLeadsToTheGateOfItsTag) {
    struct Case {
        const char* what;
        const char* tag;
        bool gateOnParent;
        bool orParents;
        bool found;
    };
    const Case cases[] = {
        {"the gate on the volume", "Ray", false, false, true},
        {"the gate on the volume, looking up", "Ray", false, true, true},
        {"the gate on a parent, looking up", "Ray", true, true, true},
        {"the gate on a parent, not looking up", "Ray", true, false, false},
        {"another ride's tag", "Elevator", false, true, false},
        {"a wall's tag", "WU", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine{engine::testing::QuietConfig()};
        engine::Scene& scene = engine.scenes().activeScene();
        engine::GameObject& bridge = scene.CreateGameObject("Bridge");
        engine::GameObject& volumeObject = scene.CreateGameObject("Volume", &bridge.transform());
        volumeObject.setTag(c.tag);
        auto& volume = volumeObject.AddComponent<engine::BoxCollider>(engine::Vec3(0.f), engine::Vec3(1.f));
        volume.isTrigger = true;
        FakeRide& ride = (c.gateOnParent ? bridge : volumeObject).AddComponent<FakeRide>();
        EXPECT_EQ(RideGateOf(volume, c.orParents), c.found ? &ride : nullptr);
    }
}

}  // namespace
}  // namespace snowbridge::testing
