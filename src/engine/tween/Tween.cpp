/*
 * Lets game code configure, query and end a tween through a handle that holds only a slot and a
 * serial number. Each call looks the state up again in the current engine's TweenManager, so a
 * handle kept too long finds nothing instead of another tween's state. Options write straight into
 * that state and return the handle for chaining; on a tween that is over they log an error and
 * change nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
bool IsPath(const TweenState& t) {
    return t.kind == TweenKind::Path;
}
}  // namespace

// The pointer is for immediate use only, because the manager resets and reuses slots after a tween
// ends. Queries pass a null name to stay silent.
TweenState* Tween::State(const char* what) const {
    TweenState* t = Engine::HasCurrent() ? Engine::Current().tweens().Find(*this) : nullptr;
    if (!t && what) Debug::LogError(std::string("Tween::") + what + " on a tween that is no longer running");
    return t;
}

bool Tween::active() const {
    const TweenState* t = State(nullptr);
    // The lookup alone still finds a tween whose target has died but which the manager has not yet
    // dropped.
    return t && t->TargetsAlive();
}

bool Tween::started() const {
    const TweenState* t = State(nullptr);
    return t && t->started;
}

std::int64_t Tween::completedLoops() const {
    const TweenState* t = State(nullptr);
    // Also 0 once the tween is over, whatever it had played.
    return t ? t->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* t = State("SetEase")) t->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenState* t = State("SetLoops")) {
        // Any negative count becomes -1 and 0 becomes 1, as the manager treats only counts above 0
        // as finite.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* t = State("SetDelay")) {
        if (t->started) Debug::LogError("Tween::SetDelay after the tween started has no effect");
        t->delay = std::max(seconds, 0.f);
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenState* t = State("SetSpeedBased")) {
        if (t->started)
            Debug::LogError("Tween::SetSpeedBased after the tween started has no effect");
        else
            t->speedBased = speedBased;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    // Allowed at any time, since the manager picks the time step anew each frame.
    if (TweenState* t = State("SetUpdate")) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenState* t = State("SetRelative")) {
        if (t->started)
            Debug::LogError("Tween::SetRelative after the tween started has no effect");
        else
            t->relative = relative;
    }
    return *this;
}

Tween& Tween::SetLink(Object& link) {
    if (TweenState* t = State("SetLink")) {
        t->link = Ref<Object>(link);
        t->hasLink = true;
    }
    return *this;
}

Tween& Tween::SetLookAt(float lookAhead) {
    if (TweenState* t = State("SetLookAt")) {
        if (!IsPath(*t)) {
            Debug::LogError("Tween::SetLookAt is for path tweens only");
        } else {
            t->orient = true;
            // A negative distance becomes 0, which means facing along the tangent.
            t->lookAhead = std::max(lookAhead, 0.f);
        }
    }
    return *this;
}

Tween& Tween::SetLockRotation(AxisConstraint locked) {
    if (TweenState* t = State("SetLockRotation")) {
        // A path accepts a new lock while running; a look-at only before it starts.
        if (!IsPath(*t) && t->kind != TweenKind::LookAt)
            Debug::LogError("Tween::SetLockRotation is for path and look-at tweens only");
        else if (t->kind == TweenKind::LookAt && t->started)
            Debug::LogError("Tween::SetLockRotation after the look-at started has no effect");
        else
            t->lockRotation = locked;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // One callback is kept per event, so a later call replaces the earlier one.
    if (TweenState* t = State("OnStart")) t->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* t = State("OnUpdate")) t->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* t = State("OnComplete")) t->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    // The tween is already marked dead when this runs, so its handle reads as inactive inside the
    // callback.
    if (TweenState* t = State("OnKill")) t->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    // Killing a finished tween is not an error, so nothing is logged. Called with complete from
    // the tween's own OnComplete, it only discards the tween and does not complete it twice.
    if (Engine::HasCurrent()) Engine::Current().tweens().Kill(*this, complete);
}

}  // namespace engine
