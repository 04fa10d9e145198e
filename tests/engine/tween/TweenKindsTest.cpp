/*
 * Runs the kinds of transform tween, moves, scales, rotations and look-ats, and compares the
 * transform part-way and at the end with values worked out by hand. A table row supplies functions
 * that make the object, start the tween and read the value, so one loop can drive them all for 1 s
 * in frames of 0.25 s. The rotation tests read the forward direction rather than angles, because
 * different angles can describe the same rotation. A yaw of 90 degrees turns forward from +z to
 * +x, and a positive pitch turns it down.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TweenFixture.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::TweenTest;

// The table's makers reach Object through a TweenKindsTest reference. Protected access does not
// allow that from the class that TEST_F derives, hence the public using.
class TweenKindsTest : public TweenTest {
  public:
    using TweenTest::Object;
    // A parent turned to face +x, at (10, 0, 0), so that world and local values differ.
    Transform& Child(const char* name) {
        // With this yaw, local +z points along world +x and local +x along world -z. A child at
        // local (0, 0, 4) is therefore at world (14, 0, 0).
        Transform& parent = Object("parent", {10, 0, 0});
        parent.setEulerAngles({0, 90, 0});
        Transform& child = scene().CreateGameObject(name, &parent).transform();
        return child;
    }
};

// Sine and cosine of 45 degrees: the parts of forward half-way through a turn of 90 degrees.
constexpr float kHalf = 0.70710678f;

TEST_F(TweenKindsTest, EachKindMovesItsValueToItsEnd) {
    struct Case {
        const char* name;
        std::function<Transform&(TweenKindsTest&)> make;
        std::function<Tween(Transform&)> start;
        std::function<Vec3(const Transform&)> read;
        Vec3 half;
        Vec3 end;
        bool checkHalf = true;  // Off where the half-way value is not a simple one.
    };
    // The position is captured by value, because the returned function is called long after this
    // parameter is gone.
    auto root = [](Vec3 p) { return [p](TweenKindsTest& f) -> Transform& { return f.Object("root", p); }; };
    auto child = [](Vec3 local) {
        return [local](TweenKindsTest& f) -> Transform& {
            Transform& c = f.Child("child");
            c.setLocalPosition(local);
            return c;
        };
    };
    auto position = [](const Transform& t) { return t.position(); };
    auto local = [](const Transform& t) { return t.localPosition(); };
    auto scale = [](const Transform& t) { return t.localScale(); };
    auto forward = [](const Transform& t) { return t.forward(); };
    const Case cases[] = {
        {"move in world space under a parent",
         child({0, 0, 0}),
         [](Transform& t) {
             // The child starts at its parent's place, (10, 0, 0). Were the goal taken as local,
             // the child would end at world (14, 0, -10) instead.
             return Tweens::DOMove(t, {10, 0, 4}, 1.f);
         },
         position,
         {10, 0, 2},
         {10, 0, 4}},
        {"local move",
         child({0, 0, 0}),
         [](Transform& t) {
             return Tweens::DOLocalMove(t, {0, 0, 4}, 1.f);
         },
         local,
         {0, 0, 2},
         {0, 0, 4}},
        {"move of y alone",
         root({1, 2, 3}),
         [](Transform& t) { return Tweens::DOMoveY(t, 6.f, 1.f); },
         position,
         {1, 4, 3},
         {1, 6, 3}},
        {"local move of z alone",
         child({1, 0, 1}),
         [](Transform& t) { return Tweens::DOLocalMoveZ(t, 3.f, 1.f); },
         local,
         {1, 0, 2},
         {1, 0, 3}},
        {"relative move",
         root({1, 1, 1}),
         [](Transform& t) {
             // The goal counts from the start value: (1, 1, 1) plus (2, 0, 0) ends at (3, 1, 1).
             return Tweens::DOMove(t, {2, 0, 0}, 1.f).SetRelative();
         },
         position,
         {2, 1, 1},
         {3, 1, 1}},
        {"scale",
         root({0, 0, 0}),
         [](Transform& t) { return Tweens::DOScale(t, Vec3(3, 5, 1), 1.f); },
         scale,
         {2, 3, 1},
         {3, 5, 1}},
        {"uniform scale",
         root({0, 0, 0}),
         [](Transform& t) { return Tweens::DOScale(t, 3.f, 1.f); },
         scale,
         {2, 2, 2},
         {3, 3, 3}},
        {"world rotation",
         root({0, 0, 0}),
         [](Transform& t) {
             return Tweens::DORotate(t, {0, 90, 0}, 1.f);
         },
         forward,
         {kHalf, 0, kHalf},
         {1, 0, 0}},
        {"local rotation under a parent",
         child({0, 0, 0}),
         [](Transform& t) {
             // The parent's yaw of 90 adds to the local one: 90 + 45 = 135 degrees half-way and
             // 180 at the end, so world forward ends at -z.
             return Tweens::DOLocalRotate(t, {0, 90, 0}, 1.f);
         },
         forward,
         {kHalf, 0, -kHalf},
         {0, 0, -1}},
        {"look at a point",
         root({0, 0, 0}),
         [](Transform& t) {
             return Tweens::DOLookAt(t, {5, 0, 0}, 1.f);
         },
         forward,
         {kHalf, 0, kHalf},
         {1, 0, 0}},
        {"look at a point above",
         root({0, 0, 0}),
         [](Transform& t) {
             // Yaw and pitch change together here, so only the end is compared: the direction (5,
             // 5, 0) scaled to length one.
             return Tweens::DOLookAt(t, {5, 5, 0}, 1.f);
         },
         forward,
         {},
         {kHalf, kHalf, 0},
         false},
        {"look at with the pitch locked",
         root({0, 0, 0}),
         [](Transform& t) {
             // The height of the point is ignored, which leaves the same level turn to +x as
             // looking at (5, 0, 0).
             return Tweens::DOLookAt(t, {5, 5, 0}, 1.f, AxisConstraint::X);
         },
         forward,
         {kHalf, 0, kHalf},
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = c.make(*this);
        Tween tween = c.start(t).SetEase(Ease::Linear);
        engine.RunFrames(2, 0.25f);
        // Looser than the check of the end, which uses the default tolerance of 1e-4.
        if (c.checkHalf) ExpectNear(c.read(t), c.half, 2e-3f);
        engine.RunFrames(2, 0.25f);
        ExpectNear(c.read(t), c.end);
        EXPECT_FALSE(tween.active());
        // Destroying the root takes the parent of a child case along with it, so the next case
        // starts without leftovers.
        DestroyImmediate(t.root().gameObject());
    }
}

TEST_F(TweenKindsTest, RotateModes) {
    struct Case {
        const char* name;
        Vec3 startEuler;
        Vec3 to;
        RotateMode mode;
        // Tells apart turns that share an end: both 270 degree cases finish at -x, but after a
        // quarter one has turned -22.5 degrees and the other +67.5.
        Vec3 quarter;  // Forward after a quarter of the time.
        Vec3 half;
        Vec3 end;
    };
    const Case cases[] = {
        // Euler angles themselves: 360 on x is one full turn, nose down first.
        {"beyond 360", {0, 0, 0}, {360, 0, 0}, RotateMode::FastBeyond360, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}},
        // The shortest way to 360 is no turn at all.
        {"fast to 360", {0, 0, 0}, {360, 0, 0}, RotateMode::Fast, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
        {"fast takes the short way round",
         {0, 0, 0},
         {0, 270, 0},
         RotateMode::Fast,
         {-0.38268343f, 0, 0.92387953f},
         {-kHalf, 0, kHalf},
         {-1, 0, 0}},
        {"beyond 360 takes the long way round",
         {0, 0, 0},
         {0, 270, 0},
         RotateMode::FastBeyond360,
         {0.92387953f, 0, 0.38268343f},
         {kHalf, 0, -kHalf},
         {-1, 0, 0}},
        // Rolled onto its side, a turn about its own up axis tips the nose up instead of yawing.
        {"local axis add",
         {0, 0, 90},
         {0, 90, 0},
         RotateMode::LocalAxisAdd,
         {0, 0.38268343f, 0.92387953f},
         {0, kHalf, kHalf},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Object(c.name);
        t.setLocalEulerAngles(c.startEuler);
        // The start angles are set before this, since LocalAxisAdd turns from the rotation the
        // object already has.
        Tween tween = Tweens::DOLocalRotate(t, c.to, 1.f, c.mode).SetEase(Ease::Linear);
        engine.Step(0.25f);
        ExpectNear(t.forward(), c.quarter, 1e-3f);
        engine.Step(0.25f);
        ExpectNear(t.forward(), c.half, 1e-3f);
        engine.RunFrames(2, 0.25f);
        ExpectNear(t.forward(), c.end, 1e-3f);
        EXPECT_FALSE(tween.active());
    }
}

TEST_F(TweenKindsTest, EndlessSpinAboutTheLocalXAxis) {
    // The rolling snowball: a full turn a second, for ever, inside a moving parent.
    Transform& parent = Object("ball", {0, 1, 0});
    parent.setEulerAngles({0, 90, 0});
    Transform& spinner = scene().CreateGameObject("spin", &parent).transform();
    // FastBeyond360 is needed for this: in Fast mode a goal of 360 degrees is no turn at all. A
    // loop count of -1 repeats without end.
    Tween spin = Tweens::DOLocalRotate(spinner, {360, 0, 0}, 1.f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
    engine.RunFrames(9, 0.25f);  // 2.25 s: a quarter turn into the third.
    ExpectNear(spinner.localRotation() * math::Forward(), {0, -1, 0}, 1e-3f);
    // A turn about its own x axis leaves that axis where it was, so the spinner's right still
    // matches the parent's; a wobble would show here.
    ExpectNear(spinner.right(), parent.right(), 1e-3f);
    EXPECT_TRUE(spin.active());
    EXPECT_EQ(spin.completedLoops(), 2);
}

}  // namespace
}  // namespace engine
