/*
 * Runs a state machine over clips that have only a length, a loop flag and timed events. Update
 * scales the frame time and hands it to Advance, which takes at most one transition, moves the
 * clip time on, gathers the events passed and raises them last, when the new time is already in
 * place. Play and setController may be called from an event handler: every entry into a state
 * raises a counter, by which Raise notices that the events still waiting belong to an abandoned
 * entry.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A tiny looping clip under a long frame would otherwise raise its events thousands of times.
constexpr int kMaxPassesPerAdvance = 256;
// stateName returns a reference, so the answer for no state needs a string that outlives the call.
const std::string kNoState;

const char* TypeName(AnimatorController::ParameterType t) {
    return t == AnimatorController::ParameterType::Int ? "an integer" : "a float";
}
}  // namespace

void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    // Counted here as well as in Enter, since a null controller or one without states never gets
    // to Enter, and Raise must still see the change.
    ++entries_;
    if (!controller_) return;
    // Values lie in the order of the controller's parameters, so one index serves both lists.
    for (const auto& p : controller_->parameters()) values_.push_back({p.intDefault, p.floatDefault});
    if (!controller_->states().empty()) Enter(0, 0.f);
}

// Returns the index only when the name exists with the wanted type; otherwise logs why and returns
// -1, on which setters do nothing and getters return zero.
int Animator::Parameter(std::string_view name, AnimatorController::ParameterType type) const {
    if (!controller_) {
        Debug::LogError("Animator on \"" + this->name() + "\" has no controller (parameter \"" +
                        std::string(name) + "\")");
        return -1;
    }
    const int index = controller_->ParameterIndex(name);
    if (index < 0) {
        Debug::LogError("Animator on \"" + this->name() + "\": no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const auto actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Debug::LogError("Animator on \"" + this->name() + "\": parameter \"" + std::string(name) + "\" is " +
                        TypeName(actual) + ", not " + TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = Parameter(name, AnimatorController::ParameterType::Int);
    if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorController::ParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, AnimatorController::ParameterType::Float);
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorController::ParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Debug::LogError("Animator on \"" + name() + "\": no state \"" + std::string(state) + "\" to play");
        return;
    }
    // Playing the current state restarts it, as Enter makes no exception for it.
    Enter(index, normalizedTime);
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->StateIndex(state) >= 0;
}

bool Animator::IsInState(std::string_view state) const {
    return state_ >= 0 && stateName() == state;
}

const std::string& Animator::stateName() const {
    return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].name : kNoState;
}

const AnimationClip* Animator::clip() const {
    return state_ >= 0 ? &controller_->states()[static_cast<std::size_t>(state_)].clip : nullptr;
}

// A looping clip counts its finished passes: length 2, three passes and time 0.5 give 3.25. Other
// clips stop at 1, and a clip of no length is at 1 from the start, so an exit time of 1 is met at
// once.
float Animator::normalizedTime() const {
    const AnimationClip* c = clip();
    if (!c) return 0.f;
    if (c->length <= 0.f) return 1.f;
    const double part = time_ / static_cast<double>(c->length);
    return static_cast<float>(c->loop ? static_cast<double>(passes_) + part : std::min(part, 1.0));
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimationClip& c = controller_->states()[static_cast<std::size_t>(state)].clip;
    const double n = std::isfinite(normalizedTime) ? std::max(0.0, static_cast<double>(normalizedTime)) : 0.0;
    const double length = c.length;
    if (length <= 0.0) {
        passes_ = 0;
        time_ = 0.0;
    } else if (c.loop) {
        passes_ = static_cast<std::int64_t>(std::floor(n));
        time_ = (n - std::floor(n)) * length;
    } else {
        passes_ = 0;
        time_ = std::min(n, 1.0) * length;
    }
    atPassStart_ = true;
    finished_ = false;
    ++entries_;
}

// All tests must pass as well as the exit time, if there is one; a rule with neither holds at
// once.
bool Animator::Holds(const AnimatorController::Rule& rule) const {
    if (rule.exitTime && normalizedTime() < *rule.exitTime) return false;
    for (const auto& test : rule.tests) {
        const auto& p = controller_->parameters()[static_cast<std::size_t>(test.parameter)];
        const Value& v = values_[static_cast<std::size_t>(test.parameter)];
        const double value =
            p.type == AnimatorController::ParameterType::Int ? v.i : static_cast<double>(v.f);
        bool ok = false;
        switch (test.op) {
            case AnimatorTransition::Op::Equals:
                ok = value == test.threshold;
                break;
            case AnimatorTransition::Op::NotEqual:
                ok = value != test.threshold;
                break;
            case AnimatorTransition::Op::Greater:
                ok = value > test.threshold;
                break;
            case AnimatorTransition::Op::Less:
                ok = value < test.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first rule that holds wins, and rules from any state come before the current state's own.
// Without canTransitionToSelf, a rule into the current state is skipped, or it would restart the
// clip on each advance while its tests hold.
void Animator::TakeTransition() {
    for (const auto& rule : controller_->rulesFromAny()) {
        if (rule.to == state_ && !rule.canTransitionToSelf) continue;
        if (Holds(rule)) return Enter(rule.to, 0.f);
    }
    for (const auto& rule : controller_->rulesFrom(state_))
        if (Holds(rule)) return Enter(rule.to, 0.f);
}

void Animator::Collect(const AnimationClip& c, double from, double to,
                       std::vector<const std::string*>& out) const {
    for (const auto& e : c.events) {
        const double t = e.time;
        // The start counts only at the beginning of a pass, so an event at time 0 is raised, while
        // one exactly where the last advance stopped is not raised twice.
        if ((atPassStart_ ? t >= from : t > from) && t <= to) out.push_back(&e.name);
    }
}

void Animator::Advance(float seconds) {
    // The negated test also turns NaN away. With no time to add, as at speed 0, transitions are
    // not tried either.
    if (state_ < 0 || !(seconds > 0.f)) return;
    // Held here so that the clip's event names outlive a handler that swaps the controller.
    const AnimatorControllerPtr keep = controller_;
    TakeTransition();
    // Read after TakeTransition, which may have changed the state; the whole step then goes to the
    // new clip.
    const AnimationClip& c = keep->states()[static_cast<std::size_t>(state_)].clip;
    const double length = c.length;
    std::vector<const std::string*> raised;
    double remaining = seconds;
    if (!c.loop || length <= 0.0) {
        const double stop = std::min(time_ + remaining, std::max(length, 0.0));
        if (!finished_) Collect(c, time_, stop, raised);
        time_ = stop;
        atPassStart_ = false;
        finished_ = time_ >= length;
    } else {
        // Each round ends a pass or uses up the time. With length 1, time 0.9 and a step of 0.3,
        // the first round collects from 0.9 to 1, and the second from 0, included, to 0.2.
        for (int pass = 0;; ++pass) {
            const double end = time_ + remaining;
            if (end < length) {
                Collect(c, time_, end, raised);
                time_ = end;
                atPassStart_ = false;
                break;
            }
            Collect(c, time_, length, raised);
            remaining = end - length;
            ++passes_;
            time_ = 0.0;
            atPassStart_ = true;
            if (pass + 1 >= kMaxPassesPerAdvance) {
                // Skip the rest of the passes quietly; only the time they take is kept.
                const double skipped = std::floor(remaining / length);
                passes_ += static_cast<std::int64_t>(skipped);
                time_ = remaining - skipped * length;
                atPassStart_ = time_ == 0.0;
                break;
            }
        }
    }
    if (!raised.empty()) Raise(raised);
}

void Animator::Raise(const std::vector<const std::string*>& names) {
    const Ref<Animator> self(this);
    const std::uint64_t entry = entries_;
    // Targets are listed as Refs before the first call, because a handler may add or destroy
    // components while events are being raised.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().components())
        if (c->isActiveAndEnabled()) targets.emplace_back(*c);
    for (const std::string* name : names) {
        for (const auto& target : targets) {
            Component* c = target.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            c->OnAnimationEvent(*name);
            // Stops once a handler has destroyed this animator, disabled it or entered a state,
            // even the same one; the remaining events are dropped.
            if (!self || entries_ != entry || !isActiveAndEnabled()) return;
        }
    }
}

void Animator::Update() {
    // A negative speed counts as 0, so clips never run backwards.
    Advance((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * std::max(speed, 0.f));
}

}  // namespace engine
