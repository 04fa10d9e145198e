/*
 * Tests the bridges whose land grows as the racer's snowball moves ahead over them, and whose
 * owner pays for each added stretch. A bridge measures its gap when enabled, which fixes the price
 * of a unit; while its own racer is inside, the land follows the snowball up to that length and
 * never shrinks. Leaving by the far side closes the bridge and moves the racer on, leaving by the
 * near side keeps it open. Plain tests pin these rules down on one class, then typed tests repeat
 * them for six classes, with the differences held in Family.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "bridges/BridgeFixture.h"
#include "bridges/Bridge_Ice.h"
#include "bridges/Bridge_Ice_Auto.h"
#include "bridges/Bridge_Lava.h"
#include "bridges/Bridge_Normal.h"
#include "bridges/Bridge_NormalStair.h"
#include "bridges/StageConnector_5.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace snowbridge::testing {
namespace {

// Bridges stand at z = 20, away from the origin, so that positions relative to the bridge count.
constexpr engine::Vec3 kBridgeAt{4.f, 0.f, 20.f};
// The far end relative to the bridge. It lies straight ahead, so the full distance and its z part
// are both 12 and a unit costs the same in each class.
constexpr engine::Vec3 kGap{0.f, 0.f, 12.f};
constexpr float kEnergy = 6.f;
// Three units past the start: inside the trigger and well beyond the z + 1 line that decides the
// side of leaving.
constexpr engine::Vec3 kOnBridge{4.f, 0.f, 23.f};

class SnowFedTest : public BridgeTest {
  protected:
    // Puts the snowball so that its distance ahead of the land's origin is `dz` along world z.
    static void SnowAt(TestRacer& racer, float dz) {
        // Changes world z alone, so the snowball keeps its height and sideways place wherever the
        // racer stands.
        engine::Transform& snow = racer.objSnow->transform();
        engine::Vec3 p = snow.position();
        p.z = kBridgeAt.z + dz;
        snow.setPosition(p);
    }
    static void FaceRight(TestRacer& racer) {
        // Turns the inner object and not the racer itself. Its forward then points along +x, so a
        // look-ahead that follows the facing adds nothing along z.
        racer.transRotate->transform().setLocalEulerAngles({0.f, 90.f, 0.f});
    }
    static bool Enabled(engine::GameObject& g) { return g.GetComponent<engine::Collider>()->enabled(); }
    static engine::GameObject& LandCollider(Bridge& b) {
        // Relies on the object with the solid collider being the land's first child; anything else
        // put under the land has to be added after it.
        return b.objLand->transform().GetChild(0).gameObject();
    }
    void MoveRacer(TestRacer& racer, engine::Vec3 to) {
        racer.transform().setPosition(to);
        // Setting a position does not by itself run the enter and leave handling; that needs
        // frames.
        engine.RunFrames(3);
    }
};

// Feeding, told on the plain bridge: maxEnergy 6 over a gap of 12 costs 0.5 a unit. The snowball is
// placed so that D.z (its distance ahead of the land plus the look-ahead of 0.5) is `dz`.
TEST_F(SnowFedTest, FeedingGrowsTheLandAndChargesForWhatIsAdded) {
    struct Case {
        const char* what;
        float built;
        float dz;
        bool snowLeft;
        float expectBuilt;
        float expectCharged;
    };
    // The charge is the growth times 0.5: from 2 to 5 adds 3 units for 1.5, and from 10 towards 13
    // adds only 2 for 1. A snowball that is level with the land or behind its front adds nothing
    // and costs nothing.
    const Case cases[] = {
        {"from 2 to 5", 2.f, 5.f, true, 5.f, 1.5f},
        {"snowball moved back", 5.f, 3.f, true, 5.f, 0.f},
        {"no change", 5.f, 5.f, true, 5.f, 0.f},
        {"beyond the far end: only up to the length", 0.f, 20.f, true, 12.f, 6.f},
        {"the last part", 10.f, 13.f, true, 12.f, 1.f},
        {"no snow left", 2.f, 5.f, false, 2.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& bridge = MakeSnowFed<Bridge_Normal>(1, kBridgeAt, kGap, kEnergy);
        // The gap has to be measured before curScale is set. Only the number is set below, not the
        // land's scale, so a scale still at 0 later proves that feeding left the land alone.
        engine.Step();
        EXPECT_FLOAT_EQ(bridge.ratioConvert, 0.5f);
        bridge.curScale = c.built;
        TestRacer& racer = MakeRacer(1, kOnBridge);
        racer.snowLeft = c.snowLeft;
        // Takes off the look-ahead that the bridge adds again: for a dz of 5 the snowball stands
        // at 4.5.
        SnowAt(racer, c.dz - 0.5f);
        // Several frames with a still snowball: the first brings the land level with it, so the
        // others must not charge again.
        engine.RunFrames(5);

        EXPECT_TRUE(bridge._isTrigger);
        EXPECT_FLOAT_EQ(bridge.curScale, c.expectBuilt);
        EXPECT_NEAR(racer.totalCharged(), c.expectCharged, 1e-5f);
        if (c.expectBuilt > c.built) {
            EXPECT_EQ(bridge.objLand->transform().localScale(), engine::Vec3(1.f, 1.f, c.expectBuilt));
            EXPECT_EQ(racer.charged.size(), 1u) << "a snowball that stands still is charged once";
        } else {
            EXPECT_EQ(bridge.objLand->transform().localScale().z, 0.f) << "the land was not touched";
        }
        // Tells a refusal from a racer that was never considered, as both leave the land
        // unchanged.
        if (!c.snowLeft) {
            EXPECT_FALSE(racer.asked.empty()) << "the racer was asked, and said no";
        }
        // The next case builds at the same place with the same ids, so this pair must be gone
        // before it starts.
        engine::Destroy(bridge.gameObject());
        engine::Destroy(racer.gameObject());
        engine.Step();
    }
}

// Leaving by the far side is z beyond the bridge's z + 1; exactly z + 1 is still the near side.
TEST_F(SnowFedTest, LeavingBeyondOneUnitPastTheBridgeStartCrossesIt) {
    struct Case {
        const char* what;
        engine::Vec3 to;
        bool crossed;
    };
    // The bridge starts at z = 20, so the line is z = 21. The flank cases stand 10 units to the
    // side, which leaves the trigger while z stays close to the line.
    const Case cases[] = {
        {"by a flank at exactly z + 1", {14.f, 0.f, 21.f}, false},
        {"by a flank just past z + 1", {14.f, 0.f, 21.05f}, true},
        {"back onto the near island", {4.f, 0.f, 18.f}, false},
        {"off the far end", {4.f, 0.f, 33.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& bridge = MakeSnowFed<Bridge_Normal>(2, kBridgeAt, kGap, kEnergy, 4);
        TestRacer& racer = MakeRacer(2, kOnBridge);
        racer._stage = CharacterStage::Run2;
        // Not None, so that the reset on leaving can be seen.
        racer._oldstage = CharacterStage::Run2;
        engine.RunFrames(3);
        ASSERT_TRUE(racer._isInBridge);
        MoveRacer(racer, c.to);

        EXPECT_FALSE(bridge._isTrigger);
        EXPECT_FALSE(racer._isInBridge);
        EXPECT_EQ(racer._stage, CharacterStage::Run0);
        EXPECT_EQ(racer._oldstage, CharacterStage::None);
        // Crossing turns off both the trigger and the land's solid collider; after a near-side
        // exit both must stay on, or the racer could not come back.
        EXPECT_EQ(Enabled(bridge.gameObject()), !c.crossed);
        EXPECT_EQ(Enabled(LandCollider(bridge)), !c.crossed);
        EXPECT_EQ(racer.count("SetStage 4"), c.crossed ? 1 : 0);
        EXPECT_EQ(racer.calls.size(), c.crossed ? 1u : 0u);
        engine::Destroy(bridge.gameObject());
        engine::Destroy(racer.gameObject());
        engine.Step();
    }
}

TEST_F(SnowFedTest, ComingBackAfterLeavingByTheNearSideContinuesTheLand) {
    auto& bridge = MakeSnowFed<Bridge_Normal>(1, kBridgeAt, kGap, kEnergy);
    TestRacer& racer = MakeRacer(1, kOnBridge);
    // With the look-ahead of 0.5 the land reaches 4, and the 5.5 used after the return takes it to
    // 6.
    SnowAt(racer, 3.5f);
    engine.RunFrames(3);
    ASSERT_FLOAT_EQ(bridge.curScale, 4.f);

    MoveRacer(racer, {4.f, 0.f, 18.f});
    EXPECT_FALSE(bridge._isTrigger);
    // The return itself must cost nothing: two charges are expected in all, one before leaving and
    // one for the growth from 4 to 6, which is 2 * 0.5 = 1.
    MoveRacer(racer, kOnBridge);
    SnowAt(racer, 5.5f);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(bridge.curScale, 6.f);
    ASSERT_EQ(racer.charged.size(), 2u);
    EXPECT_NEAR(racer.charged[1], 1.f, 1e-5f) << "only the two new units are paid for";
}

// The player is lined up with its bridge when it steps on; computer racers are not moved.
TEST_F(SnowFedTest, OnlyThePlayerIsMovedSidewaysOntoItsBridge) {
    struct Case {
        int id;
        float expectX;
    };
    // Both racers start 0.7 to the side of the bridge's middle. Each case has its own stretch of
    // z, 0 and 80, because neither bridge is removed.
    for (const Case& c : {Case{0, kBridgeAt.x}, Case{2, 4.7f}}) {
        SCOPED_TRACE(c.id);
        MakeSnowFed<Bridge_Normal>(c.id, {kBridgeAt.x, 0.f, 40.f * static_cast<float>(c.id)}, kGap, kEnergy);
        const engine::Vec3 start{4.7f, 0.f, 40.f * static_cast<float>(c.id) + 3.f};
        TestRacer& racer = MakeRacer(c.id, start);
        engine.RunFrames(3);
        ASSERT_TRUE(racer._isInBridge);
        EXPECT_EQ(racer.transform().position(), engine::Vec3(c.expectX, start.y, start.z));
    }
}

// Each racer fails exactly one condition: the first has the tag but the wrong id, the second the
// right id but no tag.
TEST_F(SnowFedTest, IgnoresRacersOfOtherLanesAndUntaggedColliders) {
    auto& bridge = MakeSnowFed<Bridge_Normal>(2, kBridgeAt, kGap, kEnergy);
    TestRacer& other = MakeRacer(1, kOnBridge);
    TestRacer& untagged = MakeRacer(2, kOnBridge + engine::Vec3(0.5f, 0.f, 0.f));
    untagged.gameObject().setTag("Untagged");
    // Far enough ahead to build 6.5 units if either racer were let in.
    SnowAt(other, 6.f);
    SnowAt(untagged, 6.f);
    engine.RunFrames(3);
    EXPECT_FALSE(bridge._isTrigger);
    EXPECT_FLOAT_EQ(bridge.curScale, 0.f);

    // Going off the far end must not count as a crossing either, since that would close the bridge
    // to its owner.
    MoveRacer(other, {4.f, 0.f, 33.5f});
    MoveRacer(untagged, {4.f, 0.f, 33.5f});
    for (TestRacer* r : {&other, &untagged}) {
        EXPECT_FALSE(r->_isInBridge);
        EXPECT_TRUE(r->asked.empty());
        EXPECT_TRUE(r->calls.empty());
    }
    EXPECT_TRUE(Enabled(bridge.gameObject())) << "the bridge is still waiting for its own racer";
}

TEST_F(SnowFedTest, StairStepsShowWhenTheFrontOfTheLandIsWithinHalfAUnit) {
    engine::Ref<engine::GameObject> near, far, distant;
    auto& bridge = MakeSnowFed<Bridge_NormalStair>(
        1, kBridgeAt, kGap, kEnergy, 3, [&](engine::GameObject& root, Bridge_NormalStair& stair) {
            // At local z 1 under a land scaled along z, the marker sits at curScale: at the origin
            // while nothing is built, and at the front of the land afterwards.
            stair.trigger = Child(*stair.objLand, "Trigger", {0.f, 0.f, 1.f});
            for (auto [ref, z] : {std::pair{&near, 0.4f}, std::pair{&far, 0.6f}, std::pair{&distant, 3.f}}) {
                engine::GameObject& cube = Child(root, "Step", {0.f, 0.1f, z});
                cube.SetActive(false);
                stair.listCube.emplace_back(cube);
                *ref = cube;
            }
        });
    engine.RunFrames(3);
    // The step is already within reach of the marker, so distance alone is not enough to show it.
    EXPECT_FALSE(near->activeSelf()) << "no step shows before the owner is fed";

    // Fed, but nothing grows: the marker is still at the land's origin.
    TestRacer& racer = MakeRacer(1, kOnBridge);
    // The steps are checked even when the racer has no snow to give.
    racer.snowLeft = false;
    SnowAt(racer, 1.f);
    engine.RunFrames(3);
    EXPECT_TRUE(near->activeSelf()) << "0.4 ahead of the marker";
    EXPECT_FALSE(far->activeSelf()) << "0.6 ahead of the marker";

    racer.snowLeft = true;
    SnowAt(racer, -0.35f);  // D.z = 0.15: the land and its marker reach 0.15.
    engine.RunFrames(2);
    ASSERT_NEAR(bridge.curScale, 0.15f, 1e-5f);
    // The gap to this step is now 0.6 - 0.15 = 0.45, just within reach, while the distant one is
    // still 2.85 away.
    EXPECT_TRUE(far->activeSelf());
    EXPECT_FALSE(distant->activeSelf());
}

// What sets each class of the family apart.
template <class T>
struct Family;
template <>
struct Family<Bridge_Normal> {
    static constexpr float lookAhead = 0.5f;
    // worldForward: the look-ahead runs along world z, not along the racer's facing. gapAlongZ:
    // the gap is the z part alone, not the full distance. laneCheck: a computer racer's land
    // changes layer after a second. keepsState: leaving does not touch the racer's states.
    static constexpr bool worldForward = false, gapAlongZ = false, laneCheck = true, keepsState = false;
    // Empty means that entering leaves the racer's state as it was.
    static constexpr std::optional<CharacterStage> enter{};
};
template <>
struct Family<Bridge_NormalStair> : Family<Bridge_Normal> {};
template <>
struct Family<Bridge_Ice> {
    // A shorter look-ahead than the plain bridge, and always along world z, so turning the racer
    // does not change how far the land reaches.
    static constexpr float lookAhead = 0.2f;
    static constexpr bool worldForward = true, gapAlongZ = true, laneCheck = true, keepsState = false;
    static constexpr std::optional<CharacterStage> enter{CharacterStage::Ice_Move};
};
template <>
struct Family<Bridge_Ice_Auto> {
    static constexpr float lookAhead = 0.5f;
    // Looks along world z like the other ice bridge, yet measures the full distance of its gap.
    static constexpr bool worldForward = true, gapAlongZ = false, laneCheck = true, keepsState = false;
    static constexpr std::optional<CharacterStage> enter{CharacterStage::Ice_Move_Auto};
};
template <>
struct Family<Bridge_Lava> {
    // Differs from Bridge_Ice only in the state set on entering.
    static constexpr float lookAhead = 0.2f;
    static constexpr bool worldForward = true, gapAlongZ = true, laneCheck = true, keepsState = false;
    static constexpr std::optional<CharacterStage> enter{CharacterStage::Lava_Move};
};
template <>
struct Family<StageConnector_5> {
    static constexpr float lookAhead = 0.5f;
    // The only class here that skips the lane check and leaves the racer's states alone on the way
    // out.
    static constexpr bool worldForward = false, gapAlongZ = false, laneCheck = false, keepsState = true;
    static constexpr std::optional<CharacterStage> enter{};
};

// The base class depends on T, so the typed tests have to reach inherited members through this->
// or TestFixture.
template <class T>
class SnowFedFamilyTest : public SnowFedTest {
  protected:
    using Rules = Family<T>;
};
using FamilyClasses = ::testing::Types<Bridge_Normal, Bridge_NormalStair, Bridge_Ice, Bridge_Ice_Auto,
                                       Bridge_Lava, StageConnector_5>;
TYPED_TEST_SUITE(SnowFedFamilyTest, FamilyClasses);

TYPED_TEST(SnowFedFamilyTest, MeasuresItsGapWhenEnabled) {
    // The far end is 3 higher: the distance is sqrt(153), its z part 12.
    auto& bridge = this->template MakeSnowFed<TypeParam>(1, kBridgeAt, {0.f, 3.f, 12.f}, kEnergy);
    // With a raised far end the two ways of measuring differ: sqrt(153) is about 12.37, so a unit
    // costs about 0.485 instead of 0.5.
    const float gap = TestFixture::Rules::gapAlongZ ? 12.f : std::sqrt(153.f);
    EXPECT_FLOAT_EQ(bridge.maxScale, gap);
    EXPECT_FLOAT_EQ(bridge.ratioConvert, kEnergy / gap);
    EXPECT_FALSE(bridge._isTrigger);
}

TYPED_TEST(SnowFedFamilyTest, LooksAheadOfTheSnowballItsOwnWay) {
    for (bool facingRight : {false, true}) {
        SCOPED_TRACE(facingRight ? "racer faces +x" : "racer faces +z");
        // The second case stands 40 units further on, clear of the first bridge and racer, which
        // stay in the scene.
        const float z = facingRight ? 40.f : 0.f;
        auto& bridge = this->template MakeSnowFed<TypeParam>(1, {kBridgeAt.x, 0.f, z}, kGap, kEnergy);
        TestRacer& racer = this->MakeRacer(1, {kBridgeAt.x, 0.f, z + 3.f});
        if (facingRight) this->FaceRight(racer);
        engine::Transform& snow = racer.objSnow->transform();
        // Set after the turn, so the snowball is exactly 4 ahead of the land whichever way the
        // racer faces.
        snow.setPosition({snow.position().x, snow.position().y, z + 4.f});
        this->engine.RunFrames(3);
        const bool alongZ = TestFixture::Rules::worldForward || !facingRight;
        // A look-ahead of 0.5 gives 4.5 and one of 0.2 gives 4.2; a facing-based one turned to +x
        // leaves 4.
        EXPECT_NEAR(bridge.curScale, 4.f + (alongZ ? TestFixture::Rules::lookAhead : 0.f), 1e-5f);
        EXPECT_NEAR(bridge._tmpSize.z, bridge.curScale, 1e-5f);
    }
}

TYPED_TEST(SnowFedFamilyTest, SetsTheRacerStateOnEnteringAndLeavingByEitherSide) {
    for (bool farSide : {false, true}) {
        SCOPED_TRACE(farSide ? "far side" : "near side");
        const float z = farSide ? 40.f : 0.f;
        this->template MakeSnowFed<TypeParam>(1, {kBridgeAt.x, 0.f, z}, kGap, kEnergy, 5);
        TestRacer& racer = this->MakeRacer(1, {kBridgeAt.x, 0.f, z + 3.f});
        // Two different states that the leaving code does not set, so kept values and reset ones
        // cannot be confused.
        racer._stage = CharacterStage::Run2;
        racer._oldstage = CharacterStage::Run1;
        this->engine.RunFrames(3);
        ASSERT_TRUE(racer._isInBridge);
        EXPECT_EQ(racer._stage, TestFixture::Rules::enter.value_or(CharacterStage::Run2));

        // The far end is at 12, so 13.5 is past the bridge and -2 is back on the near island.
        this->MoveRacer(racer, {kBridgeAt.x, 0.f, farSide ? z + 13.5f : z - 2.f});
        EXPECT_FALSE(racer._isInBridge);
        if (TestFixture::Rules::keepsState) {
            EXPECT_EQ(racer._stage, CharacterStage::Run2);
            EXPECT_EQ(racer._oldstage, CharacterStage::Run1);
        } else {
            EXPECT_EQ(racer._stage, CharacterStage::Run0);
            EXPECT_EQ(racer._oldstage, CharacterStage::None);
        }
        // The racer is handed on at the far side alone, even by the class that keeps its states.
        EXPECT_EQ(racer.count("SetStage 5"), farSide ? 1 : 0);
    }
}

// Building the whole gap a little at a time costs exactly maxEnergy, and crossing hands the racer on.
TYPED_TEST(SnowFedFamilyTest, BuildingTheWholeLandCostsMaxEnergyThenTheRacerCrosses) {
    auto& bridge = this->template MakeSnowFed<TypeParam>(3, kBridgeAt, kGap, kEnergy, 2);
    TestRacer& racer = this->MakeRacer(3, kOnBridge);
    // Moves the snowball from -1 to 14 in steps of 0.1. It starts behind the land, where nothing
    // may be built, and ends beyond the gap, so the last growth is cut at 12. A full step costs
    // 0.05, which makes well over 50 charges that add up to 6.
    for (int i = 0; i <= 150; ++i) {
        this->SnowAt(racer, 0.1f * static_cast<float>(i) - 1.f);
        this->engine.Step();
    }
    EXPECT_FLOAT_EQ(bridge.curScale, 12.f);
    EXPECT_FLOAT_EQ(bridge.objLand->transform().localScale().z, 12.f);
    EXPECT_NEAR(racer.totalCharged(), kEnergy, 1e-4f);
    EXPECT_GT(racer.charged.size(), 50u) << "paid bit by bit";

    // The single call expected here also shows that building the whole land does not hand the
    // racer on; only leaving does.
    this->MoveRacer(racer, {kBridgeAt.x, 0.f, 33.5f});
    EXPECT_EQ(racer.calls, std::vector<std::string>{"SetStage 2"});
    EXPECT_FALSE(this->Enabled(bridge.gameObject()));
    EXPECT_FALSE(this->Enabled(this->LandCollider(bridge)));

    // Crossed for good: walking back through the bridge changes nothing.
    this->MoveRacer(racer, kOnBridge);
    // With its colliders off the bridge notices neither the entry nor this second exit, so no
    // further call is added.
    this->MoveRacer(racer, {kBridgeAt.x, 0.f, 33.5f});
    EXPECT_FALSE(racer._isInBridge);
    EXPECT_EQ(racer.calls.size(), 1u);
}

// A computer racer's land goes to "Default" one second after the bridge is enabled; the player's keeps
// the template's layer, and so does every land of a class without the lane check.
TYPED_TEST(SnowFedFamilyTest, LaneCheckAfterOneSecond) {
    const int defaultLayer = engine::Layers::NameToLayer("Default");
    for (int id : {0, 2}) {
        SCOPED_TRACE(id);
        // The lands stand 20 units apart sideways, so the two cases do not touch.
        auto& bridge = this->template MakeSnowFed<TypeParam>(id, {10.f * static_cast<float>(id), 0.f, 0.f},
                                                             kGap, kEnergy);
        engine::GameObject& land = *bridge.objLand;
        engine::GameObject& solid = this->LandCollider(bridge);
        // 0.95 s and 1.05 s lie on either side of the check, which shows that it comes neither
        // early nor late.
        this->RunSeconds(0.95);
        EXPECT_EQ(land.layer(), content::kLayerLand);
        this->RunSeconds(0.1);
        const bool moved = id > 0 && TestFixture::Rules::laneCheck;
        EXPECT_EQ(land.layer(), moved ? defaultLayer : content::kLayerLand);
        // The solid child has to change together with the land, because a layer belongs to one
        // object and is not passed on to its children.
        EXPECT_EQ(solid.layer(), moved ? defaultLayer : content::kLayerLand);
        // Another second shows that the layer is not changed back, and that a land left alone at
        // first is not moved later.
        this->RunSeconds(1.0);
        EXPECT_EQ(land.layer(), moved ? defaultLayer : content::kLayerLand);
    }
}

}  // namespace
}  // namespace snowbridge::testing
