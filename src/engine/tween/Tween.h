#pragma once
// Tween: a checked handle to one running tween.
//
// Handles are cheap to copy and never dangle. Once the tween has completed, been killed or died with
// its target, the handle reads as not active; Kill on it does nothing. The options below are set
// right after the tween is made (it first moves in the tween phase of the frame) and chain:
//
//   Tweens::DOPath(transform(), points, speed, PathType::CatmullRom)
//       .SetSpeedBased()
//       .SetEase(Ease::Linear)
//       .SetLookAt(0.f)
//       .SetLockRotation(AxisConstraint::X | AxisConstraint::Z)
//       .OnComplete([this] { Climb(); });
//
// Callbacks on a normal end: the last OnUpdate, OnComplete, then OnKill (a tween is discarded right
// after it completes, and discarding always fires OnKill). Kill(false) fires only OnKill; Kill(true)
// jumps to the end and fires OnComplete, then OnKill. A tween whose target is destroyed dies without
// any callback.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
struct TweenState;

class Tween {
  public:
    Tween() = default;

    // Still running (or waiting out its delay) with its target alive.
    bool active() const;
    explicit operator bool() const { return active(); }
    // Whether the delay is over and the start values have been taken.
    bool started() const;
    // Loops played to their end so far.
    std::int64_t completedLoops() const;

    Tween& SetEase(Ease ease);
    // `count` plays in all (1 = once, -1 = for ever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds before the first loop; the start values are taken when it is over.
    Tween& SetDelay(float seconds);
    // The duration given to the tween is a speed instead: world units (degrees for rotations, alpha
    // for fades) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // With true the tween runs in real time, through a time scale of 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is an offset from the start value (paths: every waypoint is).
    Tween& SetRelative(bool relative = true);
    // The tween also dies, silently, when `link` is destroyed.
    Tween& SetLink(Object& link);

    // Paths only: the target faces along the path, towards the point `lookAhead` (a fraction of the
    // path's length) ahead, or along the tangent with 0.
    Tween& SetLookAt(float lookAhead);
    // Paths and look-at only: these Euler components of the rotation keep their values.
    Tween& SetLockRotation(AxisConstraint locked);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Kill(bool complete = false) const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.serial_ == b.serial_; }

  private:
    friend class TweenManager;
    Tween(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}
    // The tween's state, or nullptr (logged with `what` when `what` is given) if it is over.
    TweenState* State(const char* what) const;

    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
