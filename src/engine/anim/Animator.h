#pragma once
// Animator: plays the states of an AnimatorController on its object, moves between them by its
// parameters, and raises the clips' events. Models' renderers read the state and its time to pose
// procedural models.
//
// Every Update the animator, when its time moves on (game time times `speed`, or real time with
// `unscaledTime` set; a time scale of 0 freezes it, transitions included):
//   1. takes the first transition that holds: from any state first, then from the current state,
//      each in the order the controller lists them; at most one a frame; the new state starts at 0;
//   2. moves the clip time on; a looping clip wraps, a clip that does not loop stops at its end;
//   3. raises every event whose time the clip time has reached, in time order, once per pass of the
//      clip (also across wraps, and for an event at 0 as soon as the state starts):
//      OnAnimationEvent(name) on each live component of the object. A handler may change the state
//      or destroy the object; the events that remained of the old state are then not raised.
// Play jumps to a state at once, from a normalised time; the events before that time are skipped.
// Setting or reading a parameter the controller lacks, or one of the other type, is an error in the
// log and does nothing (reads give 0).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) { setController(std::move(controller)); }

    // Parameters go back to their defaults and the first state starts.
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Unknown states are an error in the log and leave the animator as it was.
    void Play(std::string_view state, float normalizedTime = 0.f);
    bool HasState(std::string_view state) const;
    bool IsInState(std::string_view state) const;
    // Empty without a controller.
    const std::string& stateName() const;
    int stateIndex() const { return state_; }
    const AnimationClip* clip() const;
    // Completed passes plus the part of the current one; a clip that does not loop stays at 1 once
    // it has finished (a clip of length 0 is at 1 from the start).
    float normalizedTime() const;
    // Seconds into the current pass of the clip.
    float clipTime() const { return static_cast<float>(time_); }

    // Moves the animator on by `seconds` of clip time, as Update does with the frame's time.
    void Advance(float seconds);
    void Update() override;

    // Multiplies the clip time; below 0 counts as 0.
    float speed = 1.f;
    // Runs on real time, for animations that play while the game is frozen (popups).
    bool unscaledTime = false;

  private:
    struct Value {
        int i = 0;
        float f = 0.f;
    };

    void Enter(int state, float normalizedTime);
    void TakeTransition();
    bool Holds(const AnimatorController::Rule& rule) const;
    int Parameter(std::string_view name, AnimatorController::ParameterType type) const;
    void Collect(const AnimationClip& clip, double from, double to,
                 std::vector<const std::string*>& out) const;
    void Raise(const std::vector<const std::string*>& names);

    AnimatorControllerPtr controller_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0.0;
    std::int64_t passes_ = 0;
    bool atPassStart_ = true;  // An event at exactly the current time is still to come.
    bool finished_ = false;    // A clip that does not loop has raised its last event.
    std::uint64_t entries_ = 0;
};

}  // namespace engine
