#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::TweenTest;

class PathTweenTest : public TweenTest {};

// Segments of 3, 4 and 1 from the origin: waypoints at 3, 7 and 8 units along.
const std::vector<Vec3> kCorner = {{0, 0, 3}, {4, 0, 3}, {4, 1, 3}};
const std::vector<Vec3> kWinding = {{2, 0.5f, 3}, {-2, 1, 6}, {3, 0, 9}, {0, 2, 13}};

TEST_F(PathTweenTest, LinearPathReachesEachWaypointAtItsDistanceOverTheSpeed) {
    // At 2 units per second: (0,0,3) at 1.5 s, (4,0,3) at 3.5 s, (4,1,3) at 4 s; 4 s is also the
    // duration that gives the same walk.
    struct Case {
        const char* name;
        float value;
        bool speedBased;
    };
    for (const Case& c : {Case{"speed 2", 2.f, true}, Case{"duration 4", 4.f, false}}) {
        SCOPED_TRACE(c.name);
        Transform& t = Object(c.name);
        Tween tween = Tweens::DOPath(t, kCorner, c.value).SetEase(Ease::Linear).SetSpeedBased(c.speedBased);
        struct Sample {
            int frames;  // Of 0.25 s.
            Vec3 expected;
        };
        int done = 0;
        for (const Sample& s : {Sample{1, {0, 0, 0.5f}}, Sample{6, {0, 0, 3}}, Sample{8, {1, 0, 3}},
                                Sample{14, {4, 0, 3}}, Sample{15, {4, 0.5f, 3}}, Sample{16, {4, 1, 3}}}) {
            engine.RunFrames(s.frames - done, 0.25f);
            done = s.frames;
            SCOPED_TRACE(s.frames);
            ExpectNear(t.position(), s.expected, 1e-4f);
        }
        EXPECT_FALSE(tween.active());
    }
}

TEST_F(PathTweenTest, PathStartsWhereTheTargetIsWhenTheTweenStarts) {
    Transform& t = Object("walker", {5, 0, 0});
    Tweens::DOPath(t, {{5, 0, 4}}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.Step(0.25f);
    ExpectNear(t.position(), {5, 0, 0});
    t.setPosition({1, 0, 0});  // Moved while the tween waits: the path starts from here.
    engine.Step(0.25f);
    ExpectNear(t.position(), {1, 0, 0});
    engine.Step(0.25f);
    ExpectNear(t.position(), {2, 0, 1});
}

TEST_F(PathTweenTest, CatmullRomWalkPassesEveryWaypointAndEndsOnTheLast) {
    Transform& t = Object();
    const float speed = 3.f;
    Tween tween =
        Tweens::DOPath(t, kWinding, speed, PathType::CatmullRom).SetSpeedBased().SetEase(Ease::Linear);
    std::vector<Vec3> trail;
    while (tween.active()) {
        engine.Step();
        trail.push_back(t.position());
    }
    ExpectNear(trail.back(), kWinding.back());
    // Every waypoint is passed within half a frame's walk.
    for (Vec3 w : kWinding) {
        float closest = 1e9f;
        for (Vec3 p : trail) closest = std::min(closest, math::Distance(p, w));
        EXPECT_LT(closest, 0.5f * speed / 60.f) << w.x << " " << w.y << " " << w.z;
    }
    // The climb in y is followed: the path is full 3D.
    float highest = 0.f;
    for (Vec3 p : trail) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 1.9f);
}

TEST_F(PathTweenTest, SpeedBasedCurveMovesAnEqualArcEveryFrame) {
    Transform& t = Object();
    const float speed = 5.f;
    Tween tween = Tweens::DOPath(t, kWinding, speed, PathType::CatmullRom, PathMode::Full3D, 10)
                      .SetSpeedBased()
                      .SetEase(Ease::Linear);
    Vec3 previous = t.position();
    std::vector<float> steps;
    for (engine.Step(); tween.active(); engine.Step()) {
        steps.push_back(math::Distance(previous, t.position()));
        previous = t.position();
    }
    ASSERT_GT(steps.size(), 60u);
    const float expected = speed / 60.f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(steps[i], expected, 0.01f * expected);
    }
}

TEST_F(PathTweenTest, OrientedPathWithXAndZLockedOnlyYaws) {
    // A path that climbs and winds: left free, the walker would pitch along the climb.
    struct Case {
        const char* name;
        AxisConstraint locked;
        bool pitches;
    };
    for (const Case& c : {Case{"locked", AxisConstraint::X | AxisConstraint::Z, false},
                          Case{"free", AxisConstraint::None, true}}) {
        SCOPED_TRACE(c.name);
        Transform& t = Object(c.name);
        Tween tween = Tweens::DOPath(t, kWinding, 4.f, PathType::CatmullRom)
                          .SetSpeedBased()
                          .SetEase(Ease::Linear)
                          .SetLookAt(0.f)
                          .SetLockRotation(c.locked);
        float largestPitch = 0.f;
        Vec3 previous = t.position();
        for (engine.Step(); tween.active(); engine.Step()) {
            const Vec3 e = t.eulerAngles();
            largestPitch = std::max(largestPitch, std::abs(math::WrapAngle180(e.x)));
            const Vec3 moved = t.position() - previous;
            previous = t.position();
            if (!c.pitches) {
                EXPECT_NEAR(math::WrapAngle180(e.x), 0.f, 1e-3f);
                EXPECT_NEAR(math::WrapAngle180(e.z), 0.f, 1e-3f);
            }
            // The heading follows the way the walker goes.
            const Vec3 flat = glm::normalize(Vec3(moved.x, 0.f, moved.z));
            const Vec3 forward = t.forward();
            const Vec3 flatForward = glm::normalize(Vec3(forward.x, 0.f, forward.z));
            EXPECT_GT(glm::dot(flat, flatForward), 0.99f);
        }
        EXPECT_EQ(largestPitch > 5.f, c.pitches) << largestPitch;
    }
}

TEST_F(PathTweenTest, LookAheadFacesAPointFurtherAlong) {
    Transform& t = Object();
    // Half-way along the first leg, a quarter of the path ahead is round the corner.
    Tweens::DOPath(t, {{0, 0, 4}, {4, 0, 4}}, 2.f).SetEase(Ease::Linear).SetLookAt(0.25f);
    engine.RunFrames(2, 0.25f);
    ExpectNear(t.position(), {0, 0, 2});
    ExpectNear(t.forward(), glm::normalize(Vec3(0, 0, 2)));
    engine.RunFrames(2, 0.25f);  // At the corner: looking 2 along the second leg.
    ExpectNear(t.forward(), glm::normalize(Vec3(2, 0, 0)));
}

TEST_F(PathTweenTest, RelativePathAndYoyoLoop) {
    Transform& t = Object("walker", {10, 0, 0});
    Tween tween = Tweens::DOPath(t, {{0, 0, 2}, {2, 0, 2}}, 1.f)
                      .SetRelative()
                      .SetEase(Ease::Linear)
                      .SetLoops(2, LoopType::Yoyo)
                      .SetLookAt(0.f);
    engine.RunFrames(2, 0.25f);
    ExpectNear(t.position(), {10, 0, 2});
    engine.RunFrames(3, 0.25f);  // On the way back, facing back along the path.
    ExpectNear(t.position(), {11, 0, 2});
    ExpectNear(t.forward(), {-1, 0, 0});
    engine.RunFrames(3, 0.25f);
    ExpectNear(t.position(), {10, 0, 0});
    EXPECT_FALSE(tween.active());
}

}  // namespace
}  // namespace engine
