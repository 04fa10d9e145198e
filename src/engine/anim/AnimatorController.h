#pragma once
// AnimatorController: the parameters, states and transitions that animators share (every racer's
// model uses one controller). Built once, then shared read-only as an AnimatorControllerPtr.
//
// The first state added is where an animator starts. Transitions name their states and parameters;
// AddTransition resolves the names and throws std::invalid_argument for an unknown one or a condition
// that does not fit its parameter's type, so a mistake shows when the controller is built rather
// than as an animator that never moves.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

class AnimatorController {
  public:
    enum class ParameterType { Int, Float };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Int;
        int intDefault = 0;
        float floatDefault = 0.f;
    };
    struct State {
        std::string name;
        AnimationClip clip;
    };
    // A transition with its names resolved to indices.
    struct Rule {
        struct Test {
            int parameter = 0;
            AnimatorTransition::Op op = AnimatorTransition::Op::Equals;
            double threshold = 0.0;
        };
        int to = 0;
        std::vector<Test> tests;
        std::optional<float> exitTime;
        bool canTransitionToSelf = false;
    };

    AnimatorController& AddInteger(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.f);
    // Events are kept in time order; one outside [0, length] throws std::invalid_argument.
    AnimatorController& AddState(std::string name, AnimationClip clip);
    AnimatorController& AddTransition(const AnimatorTransition& transition);

    // -1 when there is none of that name.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    // The clip of the first state that plays a clip of this name, or nullptr.
    const AnimationClip* FindClip(std::string_view clipName) const;

    // Transitions from any state, then those from state `from`, each in the order they were added.
    const std::vector<Rule>& rulesFromAny() const { return fromAny_; }
    const std::vector<Rule>& rulesFrom(int from) const { return fromState_[static_cast<std::size_t>(from)]; }

  private:
    AnimatorController& AddParameter(Parameter p);

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> stateIndex_;
    std::vector<Rule> fromAny_;
    std::vector<std::vector<Rule>> fromState_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
