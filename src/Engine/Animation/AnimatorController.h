// The state machine an Animator runs: parameters (float, int, bool, trigger), states that
// each play a clip, and transitions with conditions, an optional exit time and a crossfade.
// Built once in code and shared, read-only, by every animator that uses it.
#pragma once

#include "Engine/Animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
const char* ToString(AnimatorParameterType type);

enum class AnimatorConditionMode : int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
const char* ToString(AnimatorConditionMode mode);

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float Default = 0.0f;  // bools and ints as 0/1 and whole numbers
};

struct AnimatorCondition {
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    std::string Parameter;
    float Threshold = 0.0f;
    int ParameterIndex = -1;  // resolved when the transition is added
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int From = kAnyState;
    int To = 0;
    std::vector<AnimatorCondition> Conditions;
    /// Crossfade length in seconds.
    float Duration = 0.1f;
    bool HasExitTime = false;
    /// Share of the source clip that must have played (1 = once through).
    float ExitTime = 1.0f;
    /// For any-state transitions: may restart the state it is already in.
    bool CanTransitionToSelf = false;
    /// False when a condition names a parameter that does not exist; it never fires.
    bool Valid = true;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    /// Adds a transition (From = AnimatorTransition::kAnyState for any state); a condition
    /// naming an unknown parameter, or a mode that does not fit its type, is logged and the
    /// transition is kept but never fires.
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(int state) { _defaultState = state; }

    int DefaultState() const { return _defaultState; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
};

}  // namespace engine
