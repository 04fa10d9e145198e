#pragma once
// Tweens: the ways to start a tween, and to stop all the tweens of an object.
//
// Transform tweens target the transform's GameObject, fades the Fadeable's component, generic tweens
// their owner (or nothing). Each dies with its target. Every value is captured when the tween starts
// (after its delay), not when it is made; the default ease is out-quad. Angles are in degrees,
// positions and path waypoints in world space unless the name says local.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
class Transform;
class Fadeable;

namespace Tweens {

Tween DOMove(Transform& target, Vec3 to, float duration);
Tween DOMoveX(Transform& target, float to, float duration);
Tween DOMoveY(Transform& target, float to, float duration);
Tween DOMoveZ(Transform& target, float to, float duration);
Tween DOLocalMove(Transform& target, Vec3 to, float duration);
Tween DOLocalMoveX(Transform& target, float to, float duration);
Tween DOLocalMoveY(Transform& target, float to, float duration);
Tween DOLocalMoveZ(Transform& target, float to, float duration);

// To the world (DORotate) or local (DOLocalRotate) Euler angles `to`; LocalAxisAdd turns by `to`.
Tween DORotate(Transform& target, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& target, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
// Turns the forward axis to face `worldPoint` (the shortest way), with `up` kept as close as it can;
// locked Euler components keep their values.
Tween DOLookAt(Transform& target, Vec3 worldPoint, float duration,
               AxisConstraint lockRotation = AxisConstraint::None, Vec3 up = math::Up());
// The local scale.
Tween DOScale(Transform& target, Vec3 to, float duration);
Tween DOScale(Transform& target, float to, float duration);

// The alpha of a Fadeable component. One that is not a component cannot be tweened (logged, empty
// handle).
Tween DOFade(Fadeable& target, float to, float duration);

// Along `waypoints` from the target's world position when the tween starts (a first waypoint that is
// that position is not doubled). `durationOrSpeed` is seconds, or world units per second after
// SetSpeedBased(). `resolution` is the number of samples per segment of a curved path that measure
// its length.
Tween DOPath(Transform& target, std::vector<Vec3> waypoints, float durationOrSpeed,
             PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

// Any value with a getter and a setter; with an owner, the tween dies with it and Kill(owner) stops it.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration);
Tween To(Object& owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
         float duration);

// Stops every tween of the target (a transform's tweens are its GameObject's); returns how many.
// With `complete` each first jumps to its end and fires OnComplete; OnKill fires either way.
int Kill(Object& target, bool complete = false);
int Kill(Transform& target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object& target);
bool IsTweening(const Transform& target);

}  // namespace Tweens
}  // namespace engine
