/*
 * Checks how a Transform combines its local values with those of its ancestors, and how a change
 * anywhere above it becomes visible below. The earlier tests build small hierarchies in the
 * fixture's scene and compare world positions, directions and scales with values worked out by
 * hand. The later ones take a stamp or read a position first, then change something in the chain
 * and look again, so the order of read, change and read is what they test. They run tables of
 * changes, building new objects for each row in the same scene.
 */
#include <cstdint>
#include <functional>

#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Compares each component with an absolute tolerance, because turning by 90 or 180 degrees in
// floats leaves tiny residues where the exact answer is 0.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
    Transform& parent = scene().CreateGameObject("parent").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale(Vec3(2.f));
    Transform& child = scene().CreateGameObject("child", &parent).transform();
    child.setLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and then moved
    // by the parent's (10, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});  // Forward of the parent is +x, scaled by 2.
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), Vec3(2.f));
    // The inverse undoes these steps in reverse order: subtract the position, turn back, divide by
    // the scale.
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

    // Setting a world position under a parent has to solve for the local one. The offset from the
    // parent is (0, 4, 0), the turn about y leaves it alone, and the scale of 2 halves it to (0,
    // 2, 0).
    child.setPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform& parent = scene().CreateGameObject("parent").transform();
    parent.setPosition({5, 0, 5});
    parent.setEulerAngles({0, 180, 0});

    struct Case {
        bool worldPositionStays;
        Vec3 expectedWorld;
    };
    // When the world position stays, (1, 2, 3) is kept and the local values adapt. Otherwise (1,
    // 2, 3) is kept as the local position: half a turn about y makes it (-1, 2, -3), and adding
    // (5, 0, 5) gives (4, 2, 2).
    for (Case c : {Case{true, {1, 2, 3}}, Case{false, {4, 2, 2}}}) {
        SCOPED_TRACE(c.worldPositionStays);
        Transform& t = scene().CreateGameObject("t").transform();
        t.setPosition({1, 2, 3});
        t.SetParent(&parent, c.worldPositionStays);
        ExpectNear(t.position(), c.expectedWorld);
        EXPECT_EQ(t.parent(), &parent);
    }
    // The objects of both rows remain in the scene, so both are still children here.
    EXPECT_EQ(parent.childCount(), 2u);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = scene().CreateGameObject("a").transform();
    Transform& b = scene().CreateGameObject("b", &a).transform();
    // Accepting this would close a loop, since b already hangs under a, and a walk up the parents
    // would never reach a root. The call must leave both links as they were and log an error.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(engine.log().HasError("descendant"));
}

TEST_F(TransformTest, LookAtTranslateAndFind) {
    Transform& t = scene().CreateGameObject("t").transform();
    t.LookAt(Vec3{0, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    t.Translate({0, 0, 2});  // Along its own forward.
    ExpectNear(t.position(), {0, 0, -2});
    // World space ignores the turn made by LookAt, so x grows by exactly 1.
    t.Translate({1, 0, 0}, Space::World);
    ExpectNear(t.position(), {1, 0, -2});

    Transform& arm = scene().CreateGameObject("arm", &t).transform();
    scene().CreateGameObject("hand", &arm);
    // The path starts at the children of t, so it leaves out t's own name, while the scene's
    // search below starts with the name of the root. The assertion guards the dereferences that
    // follow.
    ASSERT_NE(t.Find("arm/hand"), nullptr);
    EXPECT_EQ(t.Find("arm/hand")->gameObject().name(), "hand");
    EXPECT_EQ(t.Find("arm/foot"), nullptr);
    EXPECT_EQ(scene().Find("t/arm/hand"), &t.Find("arm/hand")->gameObject());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TransformTest, ChangeStampsSeeChangesAbove) {
    Transform& root = scene().CreateGameObject("root").transform();
    Transform& child = scene().CreateGameObject("child", &root).transform();
    // The stamp counter is shared by all transforms. Reading it after the setup gives a limit: a
    // chain stamp above it proves a change made later.
    const std::uint64_t seen = Transform::currentStamp();
    EXPECT_LE(child.chainStamp(), seen);
    root.setLocalScale(Vec3(2.f));
    EXPECT_GT(child.chainStamp(), seen);  // A parent's change is a change of the child's world.
    const std::uint64_t again = Transform::currentStamp();
    child.setPosition({1, 2, 3});
    EXPECT_GT(child.chainStamp(), again);
    EXPECT_LE(root.chainStamp(), again);  // But not the other way round.
}

TEST_F(TransformTest, AWatchedChainSeesEveryChangeAboveItThroughReparenting) {
    // The leaf is watched before each change; afterwards its chain stamp must be what a walk of its
    // chain gives (the stamp of an unwatched twin under the same parent, both older than the chain),
    // and newer than before exactly when something up the chain changed.
    struct Case {
        const char* what;
        std::function<void(Transform& root, Transform& middle, Transform& other)> change;
        bool seen;
    };
    // The flag in each row says whether the leaf's chain stamp must rise. A row that reparents
    // expects true even before the second change it makes, since a new parent already alters the
    // leaf's world.
    const Case cases[] = {
        {"root moves",
         [](Transform& r, Transform&, Transform&) {
             r.setPosition({3, 1, -2});
         },
         true},
        {"middle scales", [](Transform&, Transform& m, Transform&) { m.setLocalScale(Vec3(3.f)); }, true},
        {"another root moves",
         [](Transform&, Transform&, Transform& o) {
             o.setPosition({1, 1, 1});
         },
         false},
        {"middle leaves, then its old root moves",
         [](Transform& r, Transform& m, Transform&) {
             m.SetParent(nullptr);
             // Taken after the middle has left, so the check below counts just the move of the old
             // root. That move must advance the counter by exactly one, although the leaf was
             // being watched through this root.
             const std::uint64_t left = Transform::currentStamp();
             r.setPosition({0, 9, 0});
             EXPECT_EQ(Transform::currentStamp(), left + 1);
         },
         true},
        {"middle goes under another root, which then moves",
         [](Transform&, Transform& m, Transform& o) {
             m.SetParent(o);
             o.setPosition({4, 0, 4});
         },
         true},
        {"the root takes a parent, which then turns",
         [](Transform& r, Transform&, Transform& o) {
             // Here the chain grows above its former top, so a change of the new root has to reach
             // a leaf two levels below the old one.
             r.SetParent(o);
             o.Rotate({0, 45, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& root = scene().CreateGameObject("root").transform();
        Transform& middle = scene().CreateGameObject("middle", &root).transform();
        Transform& leaf = scene().CreateGameObject("leaf", &middle).transform();
        Transform& twin = scene().CreateGameObject("twin", &middle).transform();
        Transform& other = scene().CreateGameObject("other").transform();
        // Stamps the middle after leaf and twin were both created. Their own stamps are then older
        // than the middle's, so the two chain stamps can be compared for equality.
        middle.setLocalPosition({0, 1, 0});
        leaf.WatchChain();
        const std::uint64_t seen = Transform::currentStamp();
        c.change(root, middle, other);
        EXPECT_EQ(leaf.chainStamp() > seen, c.seen);
        EXPECT_EQ(leaf.chainStamp(), twin.chainStamp());
        // Watched again after the change, it goes on following its (maybe new) chain.
        leaf.WatchChain();
        const std::uint64_t again = Transform::currentStamp();
        // Asks the leaf for its root, because the row may have put the chain under another one or
        // made the middle itself a root.
        leaf.root().setLocalScale(Vec3(0.5f));
        EXPECT_GT(leaf.chainStamp(), again);
        EXPECT_EQ(leaf.chainStamp(), twin.chainStamp());
    }
}

TEST_F(TransformTest, AWorldPositionReadBeforeAChangeAboveIsNeverServedAfterIt) {
    // Each change is made after the grandchild's position was read once, and the next read must give
    // what the chain gives now, to the bit.
    struct Case {
        const char* what;
        std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> change;
    };
    // The rows that reparent pass false, so the local values stay and the leaf really moves. With
    // the world placement kept, the check that the position differs would fail.
    const Case cases[] = {
        {"root moves",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.setPosition({3, 1, -2});
         }},
        {"root turns",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.Rotate({0, 30, 0});
         }},
        {"root scales",
         [](Transform& r, Transform&, Transform&, Transform&) { r.setLocalScale(Vec3(1.5f)); }},
        {"middle moves",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.setLocalPosition({0, 2, 0});
         }},
        {"leaf moves",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.setLocalPosition({1, 0, 4});
         }},
        {"middle goes under another parent",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(o, false); }},
        {"middle becomes a root",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& root = scene().CreateGameObject("root").transform();
        root.setPosition({10, 0, 0});
        root.setEulerAngles({0, 90, 0});
        Transform& middle = scene().CreateGameObject("middle", &root).transform();
        middle.setLocalPosition({0, 0, 2});
        middle.setLocalScale(Vec3(2.f));
        Transform& leaf = scene().CreateGameObject("leaf", &middle).transform();
        leaf.setLocalPosition({0, 1, 1});
        Transform& other = scene().CreateGameObject("other").transform();
        other.setPosition({-5, 0, 7});
        other.setEulerAngles({0, -45, 0});

        // This read gives the transform the chance to keep a result that the change must then make
        // stale. The middle stands at (12, 0, 0) with scale 2, so the leaf's (0, 1, 1) ends at
        // about (14, 2, 0).
        const Vec3 before = leaf.position();
        c.change(root, middle, leaf, other);
        // Worked out from the parent after the change, without asking the leaf for its world
        // position. If the root moved to (3, 1, -2), this is about (7, 3, -2).
        const Vec3 now = leaf.parent()->TransformPoint(leaf.localPosition());
        // Makes sure the row moved the leaf at all; otherwise a stale position would pass the next
        // check.
        EXPECT_NE(now, before);
        EXPECT_EQ(leaf.position(), now);
        EXPECT_EQ(leaf.position(), now);  // And again from what was kept.
        // The middle is a root after the last row, and a root's local position is its world
        // position.
        EXPECT_EQ(middle.position(), middle.parent() ? middle.parent()->TransformPoint(middle.localPosition())
                                                     : middle.localPosition());
    }
}

}  // namespace
}  // namespace engine
