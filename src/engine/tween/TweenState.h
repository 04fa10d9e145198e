#pragma once
// TweenState: everything one tween knows, kept by the TweenManager in a slot and reached from outside
// only through a Tween handle. What the tween does to its target lives here (capturing the start
// values, applying a progress); when it does it is the manager's business.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenPath.h"

namespace engine {

enum class TweenKind : std::uint8_t {
    Move,
    LocalMove,
    MoveAxis,
    LocalMoveAxis,
    Rotate,
    LocalRotate,
    LookAt,
    Scale,
    Fade,
    Float,
    Vector,
    Path,
};

struct TweenState {
    // Identity: a slot is live while `alive`; `serial` tells this tween from earlier ones in the slot.
    std::uint64_t serial = 0;
    bool alive = false;
    bool started = false;
    bool completing = false;
    TweenKind kind = TweenKind::Move;

    // The object the tween works on (a GameObject for transform tweens, the component for fades, the
    // owner of a generic tween) and, optionally, another object it dies with.
    Ref<Object> target;
    bool hasTarget = false;
    Ref<Object> link;
    bool hasLink = false;

    // Time.
    float duration = 0.f;  // Seconds of one loop; the speed until the start when speed-based.
    float delay = 0.f;
    float delayElapsed = 0.f;
    float loopTime = 0.f;
    int loops = 1;  // -1 for ever.
    std::int64_t completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool speedBased = false;
    bool ignoreTimeScale = false;
    bool relative = false;

    // Values. Floats use the x of the vectors.
    Vec3 from{0.f};
    Vec3 to{0.f};
    Quat fromRotation = math::Identity();
    Quat toRotation = math::Identity();
    int axis = 0;
    RotateMode rotateMode = RotateMode::Fast;
    AxisConstraint lockRotation = AxisConstraint::None;
    Vec3 up = math::Up();

    // Paths.
    std::vector<Vec3> waypoints;
    TweenPath path;
    PathType pathType = PathType::Linear;
    PathMode pathMode = PathMode::Full3D;
    int resolution = 10;
    bool orient = false;
    float lookAhead = 0.f;
    Vec3 startEuler{0.f};  // The world rotation at the start, for the locked axes of an oriented path.

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> getVector;
    std::function<void(Vec3)> setVector;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Whether the target and the link are still there.
    bool TargetsAlive() const {
        return (!hasTarget || target.get() != nullptr) && (!hasLink || link.get() != nullptr);
    }
    // Reads the start values from the target and fixes the end values and the duration.
    // The target must be alive.
    void CaptureStart();
    // Puts the target where it is at `progress` (0 to 1, before easing) of one loop; `backwards` when
    // a yoyo is on its way back.
    void Apply(float progress, bool backwards);
    // Back to an empty slot, keeping storage that a later tween can reuse.
    void Reset();
};

}  // namespace engine
