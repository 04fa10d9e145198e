/*
 * Builds the tables an animator runs on: parameters, states and transition rules, kept in vectors
 * whose positions serve as the indices that the name maps and the rules store. AddTransition
 * resolves names at once, so the states and parameters it mentions must be added before it. A call
 * that is refused throws before it changes any table, so the controller keeps what it had.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimatorController& AnimatorController::AddParameter(Parameter p) {
    if (parameterIndex_.count(p.name))
        throw std::invalid_argument("animator parameter \"" + p.name + "\" exists");
    // The size before the push is the new entry's index: the third parameter gets 2. The map takes
    // its copy of the name here because the next step moves `p` away.
    parameterIndex_.emplace(p.name, static_cast<int>(parameters_.size()));
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
    return AddParameter({std::move(name), ParameterType::Int, defaultValue, 0.f});
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter({std::move(name), ParameterType::Float, 0, defaultValue});
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip) {
    if (stateIndex_.count(name)) throw std::invalid_argument("animator state \"" + name + "\" exists");
    // Written as a negation so that NaN fails too; infinity needs the second test. A length of 0
    // is allowed.
    if (!(clip.length >= 0.f) || !std::isfinite(clip.length))
        throw std::invalid_argument("animator state \"" + name + "\": clip length must be 0 or more");
    for (const auto& e : clip.events)
        if (!(e.time >= 0.f && e.time <= clip.length))
            throw std::invalid_argument("animator state \"" + name + "\": event \"" + e.name + "\" at " +
                                        std::to_string(e.time) + " s lies outside the clip");
    // Stable, so events at the same time keep the order they were given in: A at 0.5, B at 0.2, C
    // at 0.5 become B, A, C.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
    stateIndex_.emplace(name, static_cast<int>(states_.size()));
    states_.push_back({std::move(name), std::move(clip)});
    // Grows in step with `states_`, so rulesFrom works for a state that has no transitions.
    fromState_.emplace_back();
    return *this;
}

AnimatorController& AnimatorController::AddTransition(const AnimatorTransition& t) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument(
            "animator transition " +
            (t.from.empty() ? std::string("from any state") : "from \"" + t.from + "\"") + " to \"" + t.to +
            "\": " + what);
    };
    // -1 stands for any state here, but StateIndex also gives -1 for an unknown name; the check
    // below tells the two apart by whether `from` was given.
    const int from = t.from.empty() ? -1 : StateIndex(t.from);
    if (!t.from.empty() && from < 0) fail("no state \"" + t.from + "\"");
    Rule rule;
    rule.to = StateIndex(t.to);
    if (rule.to < 0) fail("no state \"" + t.to + "\"");
    rule.exitTime = t.exitTime;
    rule.canTransitionToSelf = t.canTransitionToSelf;
    for (const auto& c : t.conditions) {
        const int p = ParameterIndex(c.parameter);
        if (p < 0) fail("no parameter \"" + c.parameter + "\"");
        const bool exact = c.op == AnimatorTransition::Op::Equals || c.op == AnimatorTransition::Op::NotEqual;
        if (exact && parameters_[static_cast<std::size_t>(p)].type == ParameterType::Float)
            fail("float parameter \"" + c.parameter + "\" compares with Greater or Less only");
        rule.tests.push_back({p, c.op, c.threshold});
    }
    (from < 0 ? fromAny_ : fromState_[static_cast<std::size_t>(from)]).push_back(std::move(rule));
    return *this;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    const auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::StateIndex(std::string_view name) const {
    const auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

// Clip names may repeat across states, unlike state names. The pointer leads into `states_`, so
// adding another state may invalidate it.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& s : states_)
        if (s.clip.name == clipName) return &s.clip;
    return nullptr;
}

}  // namespace engine
