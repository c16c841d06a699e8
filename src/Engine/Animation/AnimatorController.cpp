/*
 * Builds and checks the tables of a state machine: parameters, states and transitions are appended
 * to vectors, and the index returned for a parameter or state is its handle from then on. Adding a
 * transition checks its end states and turns condition names into parameter indices against what
 * has been added so far, so parameters and states have to come before the transitions that use
 * them. Mistakes are logged, not thrown, and a faulty transition is stored with Valid cleared.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Core/Log.h"

namespace engine {

const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If: return "If";
        case AnimatorConditionMode::IfNot: return "IfNot";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "Unknown";
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // The first declaration wins: a repeated name gets the existing index back, and its new type
    // and default are dropped.
    if (const int existing = FindParameter(name); existing >= 0) {
        Log::Error("AnimatorController '{}': parameter \"{}\" is declared twice", _name, name);
        return existing;
    }
    _parameters.push_back({std::move(name), type, defaultValue});
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    _states.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(_states.size()) - 1;
}

void AnimatorController::AddTransition(AnimatorTransition t) {
    const int stateCount = static_cast<int>(_states.size());
    // kAnyState is -1, so From may be one lower than To: with 3 states, From accepts -1 to 2 and
    // To accepts 0 to 2.
    if (t.To < 0 || t.To >= stateCount || t.From < AnimatorTransition::kAnyState || t.From >= stateCount) {
        Log::Error("AnimatorController '{}': transition {} -> {} names a state that does not exist", _name, t.From,
                   t.To);
        t.Valid = false;
    }
    for (AnimatorCondition& c : t.Conditions) {
        c.ParameterIndex = FindParameter(c.Parameter);
        if (c.ParameterIndex < 0) {
            Log::Error("AnimatorController '{}': a transition to state {} tests unknown parameter \"{}\"", _name, t.To,
                       c.Parameter);
            t.Valid = false;
            // There is no type to check without an index, but the loop goes on so that the
            // remaining conditions are still resolved and logged.
            continue;
        }
        const AnimatorParameterType type = _parameters[static_cast<size_t>(c.ParameterIndex)].Type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const bool flagMode = c.Mode == AnimatorConditionMode::If || c.Mode == AnimatorConditionMode::IfNot;
        const bool floatEquality = type == AnimatorParameterType::Float &&
                                   (c.Mode == AnimatorConditionMode::Equals || c.Mode == AnimatorConditionMode::NotEqual);
        // If and IfNot belong to bools and triggers, the comparisons to numbers: Bool with Greater
        // gives true != false and is refused, Int with Equals gives false on both sides and
        // passes. Floats are also refused the two equality modes.
        if (flag != flagMode || floatEquality) {
            Log::Error("AnimatorController '{}': condition {} does not fit {} parameter \"{}\"", _name,
                       ToString(c.Mode), ToString(type), c.Parameter);
            t.Valid = false;
        }
    }
    _transitions.push_back(std::move(t));
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Exact match by linear scan; AddParameter and AddTransition both read a negative result as "not
// declared".
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
