#pragma once
// TweenManager: owns every tween of one engine and moves them in the frame's tween phase.
//
// Tweens live in slots that are never moved while the manager runs, and are reached from outside by
// Tween handles (slot and serial number). Each frame, in creation order, a tween:
//   - dies silently if its target (or link) has been destroyed: the target is never touched again;
//   - waits out its delay, then takes its start values and fires OnStart;
//   - advances by the frame's game time (real time with SetUpdate(true)), carrying leftover time
//     into the next loop, applies its value and fires OnUpdate;
//   - after its last loop fires OnComplete and is discarded, which fires OnKill.
// After every callback the manager checks that the tween is still alive: a callback may kill it, kill
// everything or start new tweens. Tweens made during the tween phase first move in the next frame.
// Killed tweens keep their slot until the end of the phase, so a handle never sees a recycled slot.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

namespace engine {

class TweenManager {
  public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float dt, float unscaledDt);
    // Drops every tween without a callback (engine shutdown).
    void Clear();

    // A new tween in a fresh state; `target` may be null for a generic tween without an owner.
    Tween Create(TweenKind kind, Object* target, TweenState*& state);
    // The live state behind a handle, or nullptr.
    TweenState* Find(const Tween& tween);

    void Kill(const Tween& tween, bool complete);
    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    // Tweens alive right now (running or delayed).
    std::size_t activeCount() const;

  private:
    void Advance(TweenState& t, float dt);
    // Takes the start values and fires OnStart; false if the tween did not survive it.
    bool Begin(TweenState& t);
    // OnComplete, then the kill.
    void Finish(TweenState& t);
    void Complete(TweenState& t);
    // Marks the tween dead and fires OnKill once.
    void Discard(TweenState& t);
    // Marks the tween dead without a callback.
    void Drop(TweenState& t);
    // Kills the live tweens that `pick` chooses, as KillTarget and KillAll do.
    template <class Pick>
    int KillWhere(bool complete, Pick&& pick);
    // Runs game code for the tween; true if the tween and its target are still there afterwards.
    template <class Fn>
    bool Guarded(TweenState& t, Fn&& fn);
    // Runs one of the tween's callbacks; true if the tween and its target are still there after it.
    bool Fire(TweenState& t, std::function<void()> TweenState::*callback);
    void Compact();
    static float FinalProgress(const TweenState& t, bool& backwards);

    // A deque keeps every state where it is while new tweens are added from callbacks.
    std::deque<TweenState> slots_;
    std::vector<std::uint32_t> order_;  // Slots of the current tweens, oldest first.
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dead_;
    int depth_ = 0;           // Passes and callbacks running; slots are only recycled at 0.
    std::size_t deaths_ = 0;  // Tweens that died since the last compaction.
};

}  // namespace engine
