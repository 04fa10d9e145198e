#include <gtest/gtest.h>

#include <functional>

#include "bridges/BridgeFixture.h"
#include "bridges/Bridge_Elevator.h"
#include "bridges/Bridge_Ice.h"
#include "bridges/Bridge_IceLand.h"
#include "bridges/Bridge_Ice_Auto.h"
#include "bridges/Bridge_Lava.h"
#include "bridges/Bridge_Normal.h"
#include "bridges/Bridge_NormalStair.h"
#include "bridges/Bridge_Ray.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/ConnectorManager.h"
#include "racers/RideGate.h"
#include "support/GameFixture.h"

namespace snowbridge::testing {
namespace {

// The cast also accepts a class derived from T, so a pass means the bridge can be used as a T, not
// that T is its exact class.
template <class T>
bool Is(const Bridge& b) {
    return dynamic_cast<const T*>(&b) != nullptr;
}

// The class each kind's template carries; the longer x2 kinds behave as their single kinds.
TEST(BridgeTemplatesTest, EveryKindCarriesItsClass) {
    struct Case {
        BridgeType kind;
        std::function<bool(const Bridge&)> is;
        const char* cls;
    };
    const Case cases[] = {
        {BridgeType::Normal, Is<Bridge_Normal>, "Bridge_Normal"},
        {BridgeType::Ice, Is<Bridge_Ice>, "Bridge_Ice"},
        {BridgeType::Normal_Stair, Is<Bridge_NormalStair>, "Bridge_NormalStair"},
        {BridgeType::Ice_Bridge, Is<Bridge_IceLand>, "Bridge_IceLand"},
        {BridgeType::Lava, Is<Bridge_Lava>, "Bridge_Lava"},
        {BridgeType::Elevator, Is<Bridge_Elevator>, "Bridge_Elevator"},
        {BridgeType::Ray, Is<Bridge_Ray>, "Bridge_Ray"},
        {BridgeType::Ice_Auto, Is<Bridge_Ice_Auto>, "Bridge_Ice_Auto"},
        {BridgeType::Normal_x2, Is<Bridge_Normal>, "Bridge_Normal"},
        {BridgeType::Ice_x2, Is<Bridge_Ice>, "Bridge_Ice"},
        {BridgeType::Ice_Auto_x2, Is<Bridge_Ice_Auto>, "Bridge_Ice_Auto"},
    };
    engine::Engine engine{engine::testing::QuietConfig()};
    const auto content = SharedContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(BridgeTypeName(c.kind));
        const engine::TemplatePtr tpl = content->bridgeData->GetBridge(c.kind);
        ASSERT_NE(tpl, nullptr);
        Bridge* bridge = engine::Instantiate(*tpl).GetComponent<Bridge>();
        ASSERT_NE(bridge, nullptr);
        EXPECT_TRUE(c.is(*bridge)) << "expected " << c.cls;
        EXPECT_EQ(bridge->type, c.kind);
        // Rides carry the racer instead of being built from snow, so the energy and gap checks
        // below do not apply to them.
        if (IsRideKind(c.kind)) continue;

        // A snow-fed bridge measured its gap when it was enabled, and pays maxEnergy for all of it.
        const content::BridgeSpec* spec = content->config.Bridge(c.kind);
        ASSERT_NE(spec, nullptr);
        EXPECT_FLOAT_EQ(bridge->maxEnergy, spec->maxEnergy);
        EXPECT_GT(bridge->maxScale, 0.f);
        // The tolerance allows for a gap measured along the slope. A slope is longer than its flat
        // length by at most the rise: length 4 with rise 3 gives 5, which is off by 1 and within
        // 3.
        EXPECT_NEAR(bridge->maxScale, spec->length, std::abs(spec->rise) + 1e-4f);
        ASSERT_TRUE(bridge->objLand);
        EXPECT_GT(bridge->objLand->transform().childCount(), 0u) << "the land's collider is its first child";
    }
}

TEST(BridgeTemplatesTest, TheStairTemplateWiresItsHiddenStepsAndTheMarkerOnTheLand) {
    engine::Engine engine{engine::testing::QuietConfig()};
    const engine::TemplatePtr tpl = SharedContent()->bridgeData->GetBridge(BridgeType::Normal_Stair);
    auto* stair = engine::Instantiate(*tpl).GetComponent<Bridge_NormalStair>();
    ASSERT_NE(stair, nullptr);
    ASSERT_FALSE(stair->listCube.empty());
    // Starts below the z expected of the first step, so that one passes too; each later step must
    // lie strictly farther than the one before.
    float lastZ = -1.f;
    for (const auto& cube : stair->listCube) {
        ASSERT_TRUE(cube);
        EXPECT_FALSE(cube->activeSelf());
        EXPECT_GT(cube->transform().position().z, lastZ) << "in order along the bridge";
        lastZ = cube->transform().position().z;
    }
    ASSERT_TRUE(stair->trigger);
    EXPECT_TRUE(stair->trigger->transform().IsChildOf(stair->objLand->transform()))
        << "it moves as the land grows";
}

// The loose car gets its rigid body when it drops; the template has none of its own.
TEST(BridgeTemplatesTest, TheRailCarTemplateDropsOneLooseCar) {
    engine::Engine engine{engine::testing::QuietConfig()};
    auto* rail = engine::Instantiate(*SharedContent()->bridgeData->GetBridge(BridgeType::Ray))
                     .GetComponent<Bridge_Ray>();
    ASSERT_NE(rail, nullptr);
    engine.Step();
    rail->CloneDropCar();
    engine::GameObject* loose = engine.scenes().activeScene().Find("LooseCar");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_FALSE(rail->mesh->enabled());
}

// Returns the first bridge of class T on the lane, or nullptr when the course has none, which the
// callers turn into a failed ASSERT_NE.
template <class T>
Bridge* LaneBridge(int id) {
    for (T* b : engine::FindObjectsOfType<T>())
        if (b->idCharacter == id) return b;
    return nullptr;
}

// The real course, with a stand-in racer on a computer racer's lane.
class BridgeCourseTest : public GameTest {
  protected:
    // Steps whole frames until the time is reached. The 1e-6 slack stops a rounding error from
    // adding one more frame.
    void RunSeconds(double seconds) {
        const double until = engine.clock().time + seconds;
        while (engine.clock().time < until - 1e-6) engine.Step();
    }
};

// Level 0 starts with a plain bridge: a racer pushing its snowball across it builds the land to the far
// island for exactly maxEnergy and arrives on island 1.
TEST_F(BridgeCourseTest, ARacerBuildsItsWayAcrossTheFirstBridge) {
    StartLevel(0);
    auto* bridge = dynamic_cast<Bridge_Normal*>(ConnectorManager::ins->GetConnector(0, 1));
    ASSERT_NE(bridge, nullptr);
    // Lets the level run a little over a second, after which the land must be on the Default
    // layer.
    RunSeconds(1.1);
    EXPECT_EQ(bridge->objLand->layer(), engine::Layers::NameToLayer("Default"));

    const engine::Vec3 start = bridge->transform().position() + engine::Vec3(0.f, 0.f, -1.f);
    TestRacer& racer = MakeTestRacer(engine.scenes().activeScene(), 1, start);
    const float endZ = bridge->endPos->transform().position().z;
    // The walk ends at the first recorded call, which should be the arrival. The bound of 2 units
    // past the end marker ends it when no call comes, so a bridge that never reports fails the
    // checks below instead of looping for ever.
    while (racer.transform().position().z < endZ + 2.f && racer.calls.empty()) {
        racer.transform().Translate({0.f, 0.f, 0.05f});
        engine.Step();
    }
    EXPECT_FLOAT_EQ(bridge->curScale, bridge->maxScale);
    EXPECT_NEAR(racer.totalCharged(), bridge->maxEnergy, 1e-3f);
    EXPECT_EQ(racer.calls, std::vector<std::string>{"SetStage 1"});
    EXPECT_FALSE(racer._isInBridge);
}

// Each ride of the hand-made courses carries a racer from its start to the far island and lets go.
TEST_F(BridgeCourseTest, EveryRideDeliversTheRacerPastItsFarEnd) {
    struct Case {
        const char* ride;
        int level;
        std::function<Bridge*(int id)> find;
        std::function<void(Bridge&, CharacterBase&)> start;
    };
    const Case cases[] = {
        {"ice slide", 2, LaneBridge<Bridge_IceLand>,
         [](Bridge& b, CharacterBase& c) { dynamic_cast<Bridge_IceLand&>(b).OnTriggerCharacter(c); }},
        {"elevator", 3, LaneBridge<Bridge_Elevator>,
         [](Bridge& b, CharacterBase& c) { dynamic_cast<Bridge_Elevator&>(b).OnStart(c); }},
        {"rail car", 4, LaneBridge<Bridge_Ray>,
         [](Bridge& b, CharacterBase& c) { dynamic_cast<Bridge_Ray&>(b).OnTriggerCharacter(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride);
        StartLevel(c.level);
        Bridge* ride = c.find(1);
        ASSERT_NE(ride, nullptr);
        TestRacer& racer = MakeTestRacer(engine.scenes().activeScene(), 1,
                                         ride->transform().position() + engine::Vec3(0.f, 0.f, 0.5f));
        // Taken after the level has started, so that only errors logged during the ride count.
        const int errorsBefore = engine.log().ErrorCount();
        c.start(*ride, racer);
        // RunUntil gives -1 on a timeout and 0 when the condition already holds. Asking for more
        // than 0 therefore proves both that the ride took control from the racer and that it gave
        // it back within the 20 s limit.
        ASSERT_GT(RunUntil(engine, [&] { return !racer.isBlockControl; }), 0.0) << "the ride ended";
        EXPECT_GT(racer.transform().position().z, ride->endPos->transform().position().z - 0.5f);
        // Only the first call is fixed: the far stage is set before anything else is asked of the
        // racer.
        EXPECT_EQ(racer.calls.front(), "SetStage " + std::to_string(ride->stepNext));
        EXPECT_EQ(engine.log().ErrorCount(), errorsBefore);
    }
}

// A racer starts a ride only through the ride's gate: each ride's volume on the hand-made courses carries
// the gate's tag, the player (which looks up from the volume) and a computer racer (which looks on the
// volume itself) both reach that ride, and no other volume of the course opens it.
TEST_F(BridgeCourseTest, EveryRideVolumeOpensItsOwnGate) {
    struct Case {
        const char* ride;
        int level;
        std::function<Bridge*(int id)> find;
        const char* tag;
    };
    const Case cases[] = {
        {"ice slide", 2, LaneBridge<Bridge_IceLand>, "IceBridge"},
        {"elevator", 3, LaneBridge<Bridge_Elevator>, "Elevator"},
        {"rail car", 4, LaneBridge<Bridge_Ray>, "Ray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride);
        StartLevel(c.level);
        Bridge* ride = c.find(1);
        ASSERT_NE(ride, nullptr);
        // A cast across to the RideGate side of the same object; it gives null for a bridge class
        // without that base.
        auto* gate = dynamic_cast<RideGate*>(ride);
        ASSERT_NE(gate, nullptr);
        EXPECT_STREQ(gate->gateTag(), c.tag);
        int volumes = 0;
        for (engine::Collider* v : ride->gameObject().GetComponentsInChildren<engine::Collider>()) {
            // Both parts are needed: a solid collider is no volume, and a trigger with another tag
            // must not open the ride.
            const bool ridesVolume = v->isTrigger && v->CompareTag(c.tag);
            // With true the lookup climbs from the collider to its parents. The other colliders
            // found here sit under the same ride, so it is the tag that has to keep them out.
            EXPECT_EQ(RideGateOf(*v, true), ridesVolume ? gate : nullptr) << v->gameObject().name();
            if (!ridesVolume) continue;
            ++volumes;
            // With false only the collider's own object is searched, so the gate can be expected
            // just for a volume that sits on the ride's root.
            if (&v->gameObject() == &ride->gameObject()) {
                EXPECT_EQ(RideGateOf(*v, false), gate);
            }
        }
        // Without this count the loop would pass even if no volume carried the tag.
        EXPECT_GE(volumes, 1) << "the ride has a volume with its gate's tag";
    }
}

}  // namespace
}  // namespace snowbridge::testing
