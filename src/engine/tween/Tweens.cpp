/*
 * Each starter here turns its arguments into a TweenState obtained from the current engine's
 * TweenManager and returns the Tween handle for it. Creation goes through Make, which asks the
 * manager for the state and sets the duration; the helper or starter then fills in only what its
 * TweenKind needs. Start values are not read here. Kill, KillAll and IsTweening forward to the
 * same manager, passing the GameObject wherever a Transform is given, because that is the target
 * transform tweens are created with.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

namespace {

TweenManager& Manager() {
    // Looked up on every call rather than cached, so a tween goes to whichever engine is current
    // at that moment.
    return Engine::Current().tweens();
}

// A new tween of `kind`; fills `state` for the caller to set its values.
Tween Make(TweenKind kind, Object* target, float duration, TweenState*& state) {
    // `state` is a reference to a pointer because Create sets it to the new tween's state; callers
    // write through it straight away and do not keep it.
    Tween tween = Manager().Create(kind, target, state);
    // A negative duration becomes 0: -2 is stored as 0, while 0.5 stays 0.5.
    state->duration = std::max(duration, 0.f);
    return tween;
}

Tween Vector(TweenKind kind, Transform& target, Vec3 to, float duration) {
    TweenState* s = nullptr;
    Tween tween = Make(kind, &target.gameObject(), duration, s);
    s->to = to;
    return tween;
}

Tween Axis(TweenKind kind, Transform& target, int axis, float to, float duration) {
    TweenState* s = nullptr;
    Tween tween = Make(kind, &target.gameObject(), duration, s);
    s->axis = axis;
    // A single-number goal travels in the x component whichever axis is tweened: DOMoveY to 5
    // stores axis 1 and to.x 5, not to.y.
    s->to.x = to;
    return tween;
}

Tween Rotation(TweenKind kind, Transform& target, Vec3 to, float duration, RotateMode mode) {
    TweenState* s = nullptr;
    Tween tween = Make(kind, &target.gameObject(), duration, s);
    s->to = to;
    s->rotateMode = mode;
    return tween;
}

Tween Generic(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration) {
    // Checked before Make, so a refused call creates nothing in the manager and the caller gets an
    // empty handle. Calling an empty std::function would throw later, far from the mistake.
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs a getter and a setter");
        return {};
    }
    TweenState* s = nullptr;
    Tween tween = Make(TweenKind::Float, owner, duration, s);
    s->getFloat = std::move(getter);
    s->setFloat = std::move(setter);
    s->to.x = to;
    return tween;
}

Tween Generic(Object* owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
              float duration) {
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs a getter and a setter");
        return {};
    }
    TweenState* s = nullptr;
    Tween tween = Make(TweenKind::Vector, owner, duration, s);
    s->getVector = std::move(getter);
    s->setVector = std::move(setter);
    s->to = to;
    return tween;
}

}  // namespace

Tween DOMove(Transform& target, Vec3 to, float duration) {
    return Vector(TweenKind::Move, target, to, duration);
}
Tween DOMoveX(Transform& target, float to, float duration) {
    return Axis(TweenKind::MoveAxis, target, 0, to, duration);
}
Tween DOMoveY(Transform& target, float to, float duration) {
    return Axis(TweenKind::MoveAxis, target, 1, to, duration);
}
Tween DOMoveZ(Transform& target, float to, float duration) {
    return Axis(TweenKind::MoveAxis, target, 2, to, duration);
}

Tween DOLocalMove(Transform& target, Vec3 to, float duration) {
    return Vector(TweenKind::LocalMove, target, to, duration);
}
Tween DOLocalMoveX(Transform& target, float to, float duration) {
    return Axis(TweenKind::LocalMoveAxis, target, 0, to, duration);
}
Tween DOLocalMoveY(Transform& target, float to, float duration) {
    return Axis(TweenKind::LocalMoveAxis, target, 1, to, duration);
}
Tween DOLocalMoveZ(Transform& target, float to, float duration) {
    return Axis(TweenKind::LocalMoveAxis, target, 2, to, duration);
}

Tween DORotate(Transform& target, Vec3 to, float duration, RotateMode mode) {
    return Rotation(TweenKind::Rotate, target, to, duration, mode);
}
Tween DOLocalRotate(Transform& target, Vec3 to, float duration, RotateMode mode) {
    return Rotation(TweenKind::LocalRotate, target, to, duration, mode);
}

Tween DOLookAt(Transform& target, Vec3 worldPoint, float duration, AxisConstraint lockRotation, Vec3 up) {
    TweenState* s = nullptr;
    Tween tween = Make(TweenKind::LookAt, &target.gameObject(), duration, s);
    // For this kind `to` holds a point in the world, not angles; the turn that faces it is not
    // worked out here.
    s->to = worldPoint;
    s->lockRotation = lockRotation;
    s->up = up;
    return tween;
}

Tween DOScale(Transform& target, Vec3 to, float duration) {
    return Vector(TweenKind::Scale, target, to, duration);
}
Tween DOScale(Transform& target, float to, float duration) {
    return DOScale(target, Vec3(to), duration);
}

Tween DOFade(Fadeable& target, float to, float duration) {
    // Make needs an Object, which a Component converts to, so this casts across to the component
    // side of the same instance. The result is null when the Fadeable is not also a Component.
    auto* component = dynamic_cast<Component*>(&target);
    if (!component) {
        Debug::LogError("Tweens::DOFade needs a Fadeable that is a component");
        return {};
    }
    TweenState* s = nullptr;
    // The target is the component itself, not its GameObject as with transform tweens.
    Tween tween = Make(TweenKind::Fade, component, duration, s);
    s->to.x = to;
    return tween;
}

Tween DOPath(Transform& target, std::vector<Vec3> waypoints, float durationOrSpeed, PathType type,
             PathMode mode, int resolution) {
    TweenState* s = nullptr;
    // A speed shares the duration field, so it is clamped to 0 or more in the same way.
    Tween tween = Make(TweenKind::Path, &target.gameObject(), durationOrSpeed, s);
    s->waypoints = std::move(waypoints);
    s->pathType = type;
    s->pathMode = mode;
    // Keeps at least one sample per segment: 0 or a negative resolution counts as 1.
    s->resolution = std::max(resolution, 1);
    return tween;
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // With a null owner, Kill(target) has no object to match this tween by.
    return Generic(nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween To(Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    return Generic(&owner, std::move(getter), std::move(setter), to, duration);
}
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
    return Generic(nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween To(Object& owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
         float duration) {
    return Generic(&owner, std::move(getter), std::move(setter), to, duration);
}

int Kill(Object& target, bool complete) {
    return Manager().KillTarget(target, complete);
}
int Kill(Transform& target, bool complete) {
    return Manager().KillTarget(target.gameObject(), complete);
}
int KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool IsTweening(const Object& target) {
    return Manager().IsTweening(target);
}
bool IsTweening(const Transform& target) {
    return Manager().IsTweening(target.gameObject());
}

}  // namespace engine::Tweens
