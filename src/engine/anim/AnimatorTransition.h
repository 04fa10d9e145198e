#pragma once
// AnimatorTransition: a move from one state (or from any state) to another, taken when all of its
// conditions hold and, with an exit time, once the current state's normalised time has reached it.
//
//   AnimatorTransition::FromAny("Kick").When("stage", AnimatorTransition::Op::Equals, 6)
//   AnimatorTransition::From("Land", "Idle").AfterExitTime()   // once the clip has finished
//
// Integer parameters compare with every Op; float parameters with Greater and Less only, since an
// exact float rarely comes about. A transition from any state is not taken while its target is
// already the current state, unless ToSelf() says so (it would restart the clip every frame).
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnimatorTransition {
    enum class Op { Equals, NotEqual, Greater, Less };
    struct Condition {
        std::string parameter;
        Op op = Op::Equals;
        double threshold = 0.0;
    };

    static AnimatorTransition FromAny(std::string to) {
        AnimatorTransition t;
        t.to = std::move(to);
        return t;
    }
    static AnimatorTransition From(std::string from, std::string to) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        return t;
    }
    AnimatorTransition& When(std::string parameter, Op op, double threshold) {
        conditions.push_back({std::move(parameter), op, threshold});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1.f) {
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

    std::string from;  // Empty: from any state.
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;
};

}  // namespace engine
