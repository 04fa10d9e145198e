/*
 * Carries out what a single tween does to its target. CaptureStart reads the target's current
 * value, turns a relative end into an absolute one for most kinds, builds the path and settles a
 * speed-based duration. Apply then eases a progress and writes the blend of those stored values
 * back, so it depends on CaptureStart having run. Reset returns the state to its defaults for
 * another tween to use.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Fadeable.h"

namespace engine {

namespace {

// The cast is unchecked: it holds only for kinds whose target is a GameObject, and only while that
// target is alive.
Transform& TransformOf(const TweenState& t) {
    return static_cast<GameObject*>(t.target.get())->transform();
}

// Yields null for a target that is no Fadeable; the Fade cases use the result directly, so a Fade
// tween must be given one that is.
Fadeable* FadeableOf(const TweenState& t) {
    return dynamic_cast<Fadeable*>(t.target.get());
}

constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

Vec3 KeepLocked(Vec3 e, AxisConstraint locked, Vec3 keep) {
    if (HasAxis(locked, AxisConstraint::X)) e.x = keep.x;
    if (HasAxis(locked, AxisConstraint::Y)) e.y = keep.y;
    if (HasAxis(locked, AxisConstraint::Z)) e.z = keep.z;
    return e;
}

// The rotation that faces `direction` with `up` kept as close as it can, the locked Euler components
// taken from `keep`.
Quat Facing(Vec3 direction, Vec3 up, AxisConstraint locked, Vec3 keep) {
    const Quat look = math::LookRotation(direction, up);
    if (locked == AxisConstraint::None) return look;
    return math::Euler(KeepLocked(math::ToEuler(look), locked, keep));
}

// A turn of `degrees` about one axis, as a quaternion of that axis's components.
Quat Turn(float degrees, int axis) {
    // A quaternion stores the cosine and sine of half the angle: 90 degrees gives 0.707 for both w
    // and the axis component.
    const float half = degrees * 0.5f / kRadToDeg;
    Quat q{std::cos(half), 0.f, 0.f, 0.f};
    q[axis] = std::sin(half);  // glm keeps x, y, z at indices 0 to 2 and w at 3.
    return q;
}

// The same with the world's up, every frame of an oriented path: facing a direction with no roll is
// a pitch and a yaw, read straight from the direction. Built as yaw, pitch, roll like math::Euler,
// leaving out the turns that are zero.
Quat FacingUpright(Vec3 direction, AxisConstraint locked, Vec3 keep) {
    if (locked == AxisConstraint::None) return math::LookRotation(direction);
    // Yaw 0 faces +z, and a direction of (1, 0, 0) gives 90 degrees.
    const float yaw =
        HasAxis(locked, AxisConstraint::Y) ? keep.y : std::atan2(direction.x, direction.z) * kRadToDeg;
    // Looking up is a negative pitch: (0, 1, 1) gives -45 degrees. The clamp stops rounding from
    // pushing the ratio past 1, where asin returns NaN. The division needs a direction with
    // length, which Apply checks before calling.
    const float pitch =
        HasAxis(locked, AxisConstraint::X)
            ? keep.x
            : std::asin(std::clamp(-direction.y / glm::length(direction), -1.f, 1.f)) * kRadToDeg;
    const float roll = HasAxis(locked, AxisConstraint::Z) ? keep.z : 0.f;
    Quat q = Turn(yaw, 1);
    if (pitch != 0.f) q = q * Turn(pitch, 0);
    if (roll != 0.f) q = q * Turn(roll, 2);
    return q;
}

}  // namespace

// Must run once per tween: a second call would add the start to a relative end again and treat the
// computed duration as a speed.
void TweenState::CaptureStart() {
    // `to` holds what the caller asked for; with `relative` it is an offset from the start.
    float distance = 0.f;
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove:
        case TweenKind::Scale:
        case TweenKind::Vector: {
            if (kind == TweenKind::Vector)
                from = getVector();
            else if (kind == TweenKind::Move)
                from = TransformOf(*this).position();
            else if (kind == TweenKind::LocalMove)
                from = TransformOf(*this).localPosition();
            else
                from = TransformOf(*this).localScale();
            if (relative) to += from;
            // From 2 with a relative 3, the end becomes 5 and the distance 3; the distance matters
            // only to speed-based tweens.
            distance = glm::length(to - from);
            break;
        }
        case TweenKind::MoveAxis:
        case TweenKind::LocalMoveAxis:
        case TweenKind::Fade:
        case TweenKind::Float: {
            if (kind == TweenKind::MoveAxis)
                from.x = TransformOf(*this).position()[axis];
            else if (kind == TweenKind::LocalMoveAxis)
                from.x = TransformOf(*this).localPosition()[axis];
            else if (kind == TweenKind::Fade)
                from.x = FadeableOf(*this)->alpha();
            else
                from.x = getFloat();
            if (relative) to.x += from.x;
            distance = std::abs(to.x - from.x);
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            const Transform& tr = TransformOf(*this);
            fromRotation = kind == TweenKind::Rotate ? tr.rotation() : tr.localRotation();
            from = math::ToEuler(fromRotation);
            // Here the end stays an offset whether or not `relative` is set, because Apply
            // multiplies it onto the start rotation.
            if (rotateMode == RotateMode::LocalAxisAdd) {
                distance = glm::length(to);
            } else {
                if (relative) to += from;
                if (rotateMode == RotateMode::Fast) {
                    toRotation = math::Euler(to);
                    distance = math::Angle(fromRotation, toRotation);
                } else {
                    // Measured on the Euler angles, so a full turn from 0 to 360 counts as 360 and
                    // not as nothing.
                    distance = glm::length(to - from);
                }
            }
            break;
        }
        case TweenKind::LookAt: {
            const Transform& tr = TransformOf(*this);
            fromRotation = tr.rotation();
            // The end is a world point, and the facing is worked out once here; moving the target
            // later does not re-aim it.
            const Vec3 direction = to - tr.position();
            // A point at the target's own position gives no direction to face, so the rotation
            // stays as it is.
            toRotation = glm::length(direction) < math::kEpsilon
                             ? fromRotation
                             : Facing(direction, up, lockRotation, math::ToEuler(fromRotation));
            distance = math::Angle(fromRotation, toRotation);
            break;
        }
        case TweenKind::Path: {
            from = TransformOf(*this).position();
            if (orient && lockRotation != AxisConstraint::None) startEuler = TransformOf(*this).eulerAngles();
            if (relative)
                for (Vec3& w : waypoints) w += from;
            // The waypoints must be absolute by now, since the path starts at the world position
            // just read.
            path.Build(from, waypoints, pathType, resolution);
            distance = path.length();
            break;
        }
    }
    // Until this line `duration` holds a speed: 10 units at speed 4 become 2.5 seconds. A speed of
    // zero or less gives a duration of 0 instead of a division by zero.
    if (speedBased) duration = duration > 0.f ? distance / duration : 0.f;
}

void TweenState::Apply(float progress, bool backwards) {
    const float e = ApplyEase(ease, progress);
    switch (kind) {
        case TweenKind::Move:
            TransformOf(*this).setPosition(math::Lerp(from, to, e));
            break;
        case TweenKind::LocalMove:
            TransformOf(*this).setLocalPosition(math::Lerp(from, to, e));
            break;
        case TweenKind::Scale:
            TransformOf(*this).setLocalScale(math::Lerp(from, to, e));
            break;
        case TweenKind::Vector:
            setVector(math::Lerp(from, to, e));
            break;
        case TweenKind::MoveAxis: {
            Transform& tr = TransformOf(*this);
            // The position is read afresh on each call, so changes made elsewhere to the other two
            // axes survive.
            Vec3 p = tr.position();
            p[axis] = math::Lerp(from.x, to.x, e);
            tr.setPosition(p);
            break;
        }
        case TweenKind::LocalMoveAxis: {
            Transform& tr = TransformOf(*this);
            Vec3 p = tr.localPosition();
            p[axis] = math::Lerp(from.x, to.x, e);
            tr.setLocalPosition(p);
            break;
        }
        case TweenKind::Fade:
            FadeableOf(*this)->setAlpha(math::Lerp(from.x, to.x, e));
            break;
        case TweenKind::Float:
            setFloat(math::Lerp(from.x, to.x, e));
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            Quat q;
            if (rotateMode == RotateMode::Fast)
                q = math::Slerp(fromRotation, toRotation, e);
            else if (rotateMode == RotateMode::FastBeyond360)
                q = math::Euler(math::Lerp(from, to, e));
            else
                q = fromRotation * math::Euler(to * e);
            Transform& tr = TransformOf(*this);
            if (kind == TweenKind::Rotate)
                tr.setRotation(q);
            else
                tr.setLocalRotation(q);
            break;
        }
        case TweenKind::LookAt:
            TransformOf(*this).setRotation(math::Slerp(fromRotation, toRotation, e));
            break;
        case TweenKind::Path: {
            Transform& tr = TransformOf(*this);
            const float length = path.length();
            // The eased value is a share of arc length, not of waypoints, and is held to the
            // path's ends even if the ease overshoots.
            const float distance = std::clamp(e, 0.f, 1.f) * length;
            Vec3 p, direction;
            path.Sample(distance, p, direction);
            tr.setPosition(p);
            if (!orient || length <= 0.f) break;
            if (lookAhead > 0.f) {
                // `lookAhead` is a fraction of the whole path: 0.1 on a path of length 20 aims 2
                // units further on. Near the end that point merges with the current one, and the
                // tangent is kept.
                const Vec3 ahead = path.PointAt(distance + lookAhead * length) - p;
                if (glm::length(ahead) >= math::kEpsilon) direction = ahead;
            }
            // Going back along a yoyo the target faces the way it goes.
            if (backwards) direction = -direction;
            if (pathMode == PathMode::TopDown2D) direction.y = 0.f;
            // Flattening can leave nothing of a vertical direction; the target then keeps its last
            // rotation.
            if (glm::length(direction) < math::kEpsilon) break;
            tr.setRotation(FacingUpright(direction, lockRotation, startEuler));
            break;
        }
    }
}

void TweenState::Reset() {
    // Both containers are moved out first, because assigning a fresh state would discard their
    // storage. That assignment also clears `serial` and destroys the callbacks, so it must not run
    // while one of them is executing.
    std::vector<Vec3> keptWaypoints = std::move(waypoints);
    keptWaypoints.clear();
    TweenPath keptPath = std::move(path);
    *this = TweenState{};
    waypoints = std::move(keptWaypoints);
    path = std::move(keptPath);
}

}  // namespace engine
