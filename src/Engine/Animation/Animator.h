// Plays an AnimatorController on the named parts below its object (a skin's body, head,
// wings and legs, or a panel's card): holds the parameter values, picks transitions each
// frame, crossfades between states and writes the blended pose onto the parts, relative to
// their rest pose. Re-activating its object restarts the default state, so a panel's show
// animation plays on every show; panels run on unscaled time to animate during a pause.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;

/// Which clock drives the animator: the scaled game time, or real time (runs at time scale 0).
enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };
const char* ToString(AnimatorUpdateMode mode);

class Animator final : public Component {
public:
    /// Sets the state machine; parameters take their defaults and the default state starts.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // ---- Parameters (an unknown name or a wrong type is logged and ignored) ----
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    /// Also reads a trigger: true while it is set and not yet consumed.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Playback speed multiplier for every state.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    /// Name of the state playing (the destination during a crossfade).
    const std::string& CurrentStateName() const;
    int CurrentState() const { return _current; }
    /// Seconds the current state has played.
    float CurrentStateTime() const { return _time; }
    bool IsInTransition() const { return _previous >= 0; }
    /// Share of the current state's clip played so far (1 = once through; clipless states read 1).
    float CurrentStateNormalizedTime() const;
    /// Jumps to the state at once, without a crossfade.
    void Play(std::string_view stateName);
    /// Finds the parts again and takes their current local pose as the rest pose.
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Part {
        Ref<Transform> Target;
        Ref<RectTransform> Rect;
        Ref<CanvasGroup> Group;
        glm::vec3 RestPosition{0.0f};
        glm::quat RestRotation{1, 0, 0, 0};
        glm::vec3 RestScale{1.0f};
        glm::vec3 RestAnchored{0.0f};
        float RestAlpha = 1.0f;
        // Only the UI properties some clip animates are written, so other code may move them.
        bool AnimatesAnchored = false;
        bool AnimatesAlpha = false;
        // The last rotation written and what the part held after it: the same input onto an
        // untouched part needs no normalizing again.
        bool HasLastRotation = false;
        glm::quat LastRotationIn{1, 0, 0, 0};
        glm::quat LastRotationOut{1, 0, 0, 0};
    };
    struct Pose {
        std::vector<glm::vec3> Position;
        std::vector<glm::quat> Rotation;
        std::vector<glm::vec3> Scale;
        std::vector<glm::vec3> Anchored;
        std::vector<float> Alpha;
    };

    int ParameterIndex(std::string_view name, const char* action) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    /// The transition that fires this frame, if any, and whether the animator has settled.
    const AnimatorTransition* PickTransition();
    void StartTransition(const AnimatorTransition& t);
    void Enter(int state);
    void Sample(int state, float seconds, Pose& pose) const;
    /// Writes a parameter; a new value means the transitions must be looked at again.
    void SetValue(int index, float value);
    void ApplyPose();
    /// Whether this frame's pose can be left as it is: no one sees it, it is what the parts
    /// already hold, or the object is far from the camera and not its turn.
    bool PoseCanWait() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<float> _values;  // one per controller parameter
    std::vector<Part> _parts;
    // For each state and each of its clip's tracks: the index into _parts (or -1).
    std::vector<std::vector<int>> _trackParts;
    Pose _poseA, _poseB;
    int _current = -1;
    float _time = 0.0f;
    int _previous = -1;
    float _previousTime = 0.0f;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _bound = false;
    bool _wasDisabled = false;
    // No transition could fire with the current parameters and state (see Update).
    bool _settled = false;
    size_t _settledTransitions = 0;
    // A part sits in a UI tree: layout and touches read its pose, so it is always written.
    bool _drivesUi = false;
    // What the parts hold: the state and clip time last written, with no crossfade.
    bool _poseHeld = false;
    int _heldState = -1;
    float _heldClipTime = 0.0f;
    // Which frames a far character's pose is written on: by order of making, not by address,
    // so a replay draws the same pictures wherever the heap puts the animators.
    int64_t _phase = NextPhase();
    static int64_t NextPhase();
};

}  // namespace engine
