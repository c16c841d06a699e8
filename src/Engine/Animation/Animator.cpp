/*
 * Runs a controller's state machine and writes the resulting pose onto the object's parts. Rebind
 * resolves part names to objects and records their rest pose; Update then advances the clocks,
 * lets at most one transition fire and calls ApplyPose, unless PoseCanWait finds the write
 * needless. Sample fills a pose buffer with offsets for one state, and ApplyPose blends two such
 * buffers during a crossfade before adding them to the rest pose. Parameter values, tracks and
 * parts are matched by index, so the arrays built in SetController and Rebind must stay parallel
 * to the controller's lists.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

namespace {

// Beyond these distances from the main camera a pose is written every 2nd and 4th frame.
constexpr float kNearDistance = 30.0f;
constexpr float kFarDistance = 60.0f;
// Depth first, starting with the root itself: when several objects share a name, the first one met
// in child order is used.
GameObject* FindPartObject(GameObject* root, std::string_view name) {
    if (root->Name() == name) return root;
    for (const auto& child : root->Children()) {
        if (GameObject* o = FindPartObject(child.get(), name)) return o;
    }
    return nullptr;
}

// The part "" is the animator's own object, so shared panel clips need no naming rule.
GameObject* FindPart(GameObject* root, std::string_view name) {
    return name.empty() ? root : FindPartObject(root, name);
}

// std::lround, without the library call for the whole numbers int parameters hold.
long RoundToLong(float v) {
    // The bound keeps the cast within a 32-bit long. The cast drops the fraction, so 3.0 compares
    // equal and returns 3, while 2.5 becomes 2, differs and goes on to lround, which gives 3.
    if (std::abs(v) < 1e9f) {
        const auto whole = static_cast<long>(v);
        if (static_cast<float>(whole) == v) return whole;
    }
    return std::lround(v);
}

}  // namespace

const char* ToString(AnimatorUpdateMode mode) {
    switch (mode) {
        case AnimatorUpdateMode::Normal:
            return "Normal";
        case AnimatorUpdateMode::UnscaledTime:
            return "UnscaledTime";
    }
    return "Unknown";
}

// Drops all state of the old controller. An animator that is not awake yet is bound later, by
// Awake, OnEnable, Update or Play.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _settled = false;
    _values.clear();
    // With no current state, Rebind enters the new controller's default state.
    _current = -1;
    _previous = -1;
    _bound = false;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->Parameters()) {
        // One value per parameter, in the controller's order, since conditions look values up by
        // that index. Triggers start unset whatever default they carry.
        _values.push_back(p.Type == AnimatorParameterType::Trigger ? 0.0f : p.Default);
    }
    if (IsAwake()) Rebind();
}

void Animator::Awake() {
    if (_controller && !_bound) Rebind();
}

void Animator::OnEnable() {
    if (!_controller || _controller->States().empty()) return;
    if (!_bound) Rebind();
    if (_wasDisabled) {
        // Like a fresh start: a re-activated panel plays its show state again from the top.
        _wasDisabled = false;
        // Forgets a crossfade that the deactivation cut short.
        _previous = -1;
        Enter(_controller->DefaultState());
    }
    // The first frame drawn after activation shows the state's first pose, not the rest pose.
    ApplyPose();
}

void Animator::OnDisable() {
    // Only noted here; the restart happens in OnEnable, so parts keep their last pose while the
    // object is inactive.
    _wasDisabled = true;
}

// Whatever the parts' transforms hold at this moment becomes the rest pose that clip offsets are
// added to, so the parts should be at rest when this runs.
void Animator::Rebind() {
    _parts.clear();
    _trackParts.clear();
    _bound = true;
    if (!_controller) return;
    // States share one list of parts: a name used by two clips gets a single index, which lets a
    // crossfade blend the same entry of both poses.
    std::vector<std::string> names;
    std::vector<uint8_t> uiUse;  // per part: 1 anchored position, 2 alpha
    for (const AnimatorState& state : _controller->States()) {
        std::vector<int> indices;
        if (state.Clip) {
            for (const AnimationTrack& track : state.Clip->Tracks()) {
                auto it = std::find(names.begin(), names.end(), track.Part);
                if (it == names.end()) {
                    names.push_back(track.Part);
                    uiUse.push_back(0);
                    it = names.end() - 1;
                }
                const auto index = static_cast<size_t>(it - names.begin());
                if (track.Property == TrackProperty::AnchoredPosition) uiUse[index] |= 1;
                if (track.Property == TrackProperty::Alpha) uiUse[index] |= 2;
                indices.push_back(static_cast<int>(index));
            }
        }
        // Pushed for a state without a clip as well, so that the list can be indexed by state.
        _trackParts.push_back(std::move(indices));
    }
    _drivesUi = false;
    _poseHeld = false;
    for (size_t i = 0; i < names.size(); ++i) {
        Part part;
        // A name that is not found still gets an entry, with an empty target that ApplyPose skips;
        // leaving it out would shift the indices stored for the tracks.
        if (GameObject* o = FindPart(GetGameObject(), names[i])) {
            // One part with a RectTransform is enough to have the pose written every frame, with
            // no skipping for distance or a headless run.
            if (RectTransform::Find(o)) _drivesUi = true;
            Transform* t = &o->GetTransform();
            part.Target = t;
            part.RestPosition = t->LocalPosition();
            part.RestRotation = t->LocalRotation();
            part.RestScale = t->LocalScale();
            if (uiUse[i] & 1) {
                if (RectTransform* rect = RectTransform::Find(o)) {
                    part.Rect = rect;
                    part.RestAnchored = rect->AnchoredPosition3D();
                    part.AnimatesAnchored = true;
                } else {
                    Log::Warning("Animator on '{}': part '{}' has no RectTransform to move",
                                 GetGameObject()->Name(), o->Name());
                }
            }
            if (uiUse[i] & 2) {
                if (CanvasGroup* group = o->GetComponent<CanvasGroup>()) {
                    part.Group = group;
                    part.RestAlpha = group->Alpha();
                    part.AnimatesAlpha = true;
                } else {
                    Log::Warning("Animator on '{}': part '{}' has no CanvasGroup to fade",
                                 GetGameObject()->Name(), o->Name());
                }
            }
        }
        _parts.push_back(part);
    }
    // Sized once here so that sampling reuses the buffers.
    for (Pose* pose : {&_poseA, &_poseB}) {
        pose->Position.assign(_parts.size(), glm::vec3(0.0f));
        pose->Rotation.assign(_parts.size(), glm::quat(1, 0, 0, 0));
        pose->Scale.assign(_parts.size(), glm::vec3(1.0f));
        pose->Anchored.assign(_parts.size(), glm::vec3(0.0f));
        pose->Alpha.assign(_parts.size(), 1.0f);
    }
    // When a state is already playing, binding again leaves it and its time alone.
    if (_current < 0 && !_controller->States().empty()) Enter(_controller->DefaultState());
}

// ---- Parameters ----

void Animator::SetValue(int index, float value) {
    float& slot = _values[static_cast<size_t>(index)];
    // Writing the same value again leaves the animator settled, so code that sets a parameter
    // every frame does not force a transition search every frame.
    if (slot == value) return;
    slot = value;
    _settled = false;
}

// Returns -1 after a warning when the name is unknown or no controller is set; the action is the
// caller's name, for the log.
int Animator::ParameterIndex(std::string_view name, const char* action) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}': {} \"{}\": no such parameter", GetGameObject()->Name(), action, name);
    }
    return index;
}

// Opens each setter: declares i, the parameter's index, and returns from the setter itself, after
// a warning, when the name is unknown or the type is not the wanted one.
#define FEATHER_PARAM(action, wanted)                                                                       \
    const int i = ParameterIndex(name, action);                                                             \
    if (i < 0) return;                                                                                      \
    const AnimatorParameterType type = _controller->Parameters()[static_cast<size_t>(i)].Type;              \
    if (type != (wanted)) {                                                                                 \
        Log::Warning("Animator on '{}': {} \"{}\": the parameter is a {}", GetGameObject()->Name(), action, \
                     name, ToString(type));                                                                 \
        return;                                                                                             \
    }

void Animator::SetFloat(std::string_view name, float value) {
    FEATHER_PARAM("SetFloat", AnimatorParameterType::Float)
    SetValue(i, value);
}
// Kept as a float, which holds whole numbers exactly up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    FEATHER_PARAM("SetInteger", AnimatorParameterType::Int)
    SetValue(i, static_cast<float>(value));
}
void Animator::SetBool(std::string_view name, bool value) {
    FEATHER_PARAM("SetBool", AnimatorParameterType::Bool)
    SetValue(i, value ? 1.0f : 0.0f);
}
// The trigger stays set until a transition that tests it fires or ResetTrigger clears it, so it
// can wait through several states.
void Animator::SetTrigger(std::string_view name) {
    FEATHER_PARAM("SetTrigger", AnimatorParameterType::Trigger)
    SetValue(i, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    FEATHER_PARAM("ResetTrigger", AnimatorParameterType::Trigger)
    SetValue(i, 0.0f);
}
#undef FEATHER_PARAM

// Unlike the setters, the getters do not check the type: a bool read this way gives 0 or 1.
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, "GetFloat");
    return i < 0 ? 0.0f : _values[static_cast<size_t>(i)];
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, "GetInteger");
    return i < 0 ? 0 : static_cast<int>(std::lround(_values[static_cast<size_t>(i)]));
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, "GetBool");
    return i >= 0 && _values[static_cast<size_t>(i)] != 0.0f;
}
// Asks the controller directly, so a missing name logs no warning.
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

// ---- States ----

const std::string& Animator::CurrentStateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    if (!_controller || _current < 0) return none;
    return _controller->States()[static_cast<size_t>(_current)].Name;
}

// Switches at once, without a crossfade or any condition, and shows the first pose right away.
// Playing the current state restarts it.
void Animator::Play(std::string_view stateName) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on '{}': Play \"{}\": no such state", GetGameObject()->Name(), stateName);
        return;
    }
    if (!_bound) Rebind();
    _previous = -1;
    Enter(state);
    ApplyPose();
}

// Not clamped: 5 seconds into a 2 second clip gives 2.5. A state without a clip, or with an empty
// one, counts as finished.
float Animator::CurrentStateNormalizedTime() const {
    if (!_controller || _current < 0) return 1.0f;
    const AnimatorState& state = _controller->States()[static_cast<size_t>(_current)];
    const float length = state.Clip ? state.Clip->Length() : 0.0f;
    return length > 0.0f ? _time / length : 1.0f;
}

// Leaves the outgoing state alone; callers set or clear _previous beforehand to choose between a
// crossfade and a cut.
void Animator::Enter(int state) {
    _settled = false;
    _current = state;
    _time = 0.0f;
}

// True when the exit time, if there is one, has passed and every condition holds; with neither, a
// valid transition fires at once.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    if (!t.Valid) return false;
    if (t.HasExitTime) {
        const AnimatorState& from = _controller->States()[static_cast<size_t>(_current)];
        const float length = from.Clip ? from.Clip->Length() : 0.0f;
        // An exit time of 0.9 on a 2 second clip passes from 1.8 seconds on. The value keeps
        // growing over loops, so 2.5 means two and a half rounds.
        const float normalized = length > 0.0f ? _time / length : 1.0f;
        if (normalized < t.ExitTime) return false;
    }
    for (const AnimatorCondition& c : t.Conditions) {
        const float v = _values[static_cast<size_t>(c.ParameterIndex)];
        // Int parameters are stored as floats, so equality compares them as rounded whole numbers;
        // other types compare exactly.
        const auto isInt = [&] {
            return _controller->Parameters()[static_cast<size_t>(c.ParameterIndex)].Type ==
                   AnimatorParameterType::Int;
        };
        bool ok = false;
        switch (c.Mode) {
            case AnimatorConditionMode::If:
                ok = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.Threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = isInt() ? RoundToLong(v) == RoundToLong(c.Threshold) : v == c.Threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt() ? RoundToLong(v) != RoundToLong(c.Threshold) : v != c.Threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::StartTransition(const AnimatorTransition& t) {
    // The triggers a transition tests are used up by it, and by nothing else.
    for (const AnimatorCondition& c : t.Conditions) {
        if (_controller->Parameters()[static_cast<size_t>(c.ParameterIndex)].Type ==
            AnimatorParameterType::Trigger) {
            SetValue(c.ParameterIndex, 0.0f);
        }
    }
    if (t.Duration > 0.0f) {
        // The outgoing state and its clock must be saved before Enter overwrites them. If a fade
        // was already running, its older state is dropped and the new fade starts from the current
        // one.
        _previous = _current;
        _previousTime = _time;
        _fadeElapsed = 0.0f;
        _fadeDuration = t.Duration;
    } else {
        // An instant transition also ends any running fade, so ApplyPose never divides by a zero
        // duration.
        _previous = -1;
    }
    Enter(t.To);
}

void Animator::Update() {
    const AnimatorController* controller = _controller.get();
    if (!controller) return;
    const auto& states = controller->States();
    if (states.empty()) return;
    // Binding enters the default state, so _current is a valid index below.
    if (!_bound) Rebind();
    // In unscaled mode the animator keeps playing while game time is slowed or stopped.
    const float dt =
        (_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) *
        _speed;
    _time += dt * states[static_cast<size_t>(_current)].Speed;
    if (_previous >= 0) {
        // The outgoing clip keeps moving while it fades out. With a fade of 0.25 seconds and
        // frames of 0.1, the elapsed time reads 0.1, 0.2, 0.3, and the third frame ends it.
        _previousTime += dt * states[static_cast<size_t>(_previous)].Speed;
        _fadeElapsed += dt;
        if (_fadeElapsed >= _fadeDuration) _previous = -1;
    }

    // When nothing fired last frame and neither the parameters nor the state changed since,
    // nothing can fire now either, unless a transition waits on the clip's time. The search
    // stays out of line: a crowd's animators are nearly all settled every frame.
    if (!_settled || _settledTransitions != controller->Transitions().size()) {
        // This runs before the pose tests, so states and triggers advance the same way when
        // nothing is drawn. The count compared above catches transitions added to the controller
        // since the last search.
        if (const AnimatorTransition* chosen = PickTransition()) StartTransition(*chosen);
    }
    // Nothing sees a headless world's poses (the first test of PoseCanWait, without the call).
    if (!_drivesUi && _current >= 0 && !Renderer::PresentationWanted()) return;
    if (!PoseCanWait()) ApplyPose();
}

// Returns the transition to fire, or null, and records whether the next frames may skip the
// search.
const AnimatorTransition* Animator::PickTransition() {
    // Any-state transitions first, then the current state's, each in the order added; at
    // most one fires per frame.
    const AnimatorTransition* chosen = nullptr;
    const auto& transitions = _controller->Transitions();
    bool timed = false;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            const bool any = t.From == AnimatorTransition::kAnyState;
            // Pass 0 takes only the any-state transitions, pass 1 only those leaving the current
            // state.
            if (pass == 0 ? !any : (any || t.From != _current)) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target every frame.
            if (any && t.To == _current && !t.CanTransitionToSelf) continue;
            // An exit time can pass without a parameter changing, so such a transition keeps the
            // search running each frame.
            timed = timed || t.HasExitTime;
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    _settled = !chosen && !timed;
    _settledTransitions = transitions.size();
    return chosen;
}

// True when this frame's pose write can be skipped. State and time have already advanced, so the
// next write shows the right moment and not a delayed one.
bool Animator::PoseCanWait() const {
    if (_drivesUi || _current < 0) return false;
    if (!Renderer::PresentationWanted()) return true;
    const AnimatorState& state = _controller->States()[static_cast<size_t>(_current)];
    // LocalTime holds at the clip's end when not looping: a 1 second clip at 1.4 and at 1.5
    // seconds gives 1.0 both times, which the test below sees as unchanged.
    const float clipTime = state.Clip ? state.Clip->LocalTime(_time) : 0.0f;
    // A held end pose, a clipless state or a paused clip: the parts already show it.
    if (_poseHeld && _previous < 0 && _heldState == _current && _heldClipTime == clipTime) {
        // Unless other code turned a part since (a look-back): then the pose goes back on.
        bool untouched = true;
        for (const Part& part : _parts) {
            // Compares with the rotation read back after the last write; positions and scales are
            // not checked.
            const Transform* t = part.Target.Get();
            if (t && part.HasLastRotation && t->LocalRotation() != part.LastRotationOut) untouched = false;
        }
        if (untouched) return true;
    }
    // Far from the camera a character's limbs span a few pixels: fewer pose updates, spread
    // over the frames by object so a crowd does not update all at once.
    if (const Camera* camera = Camera::Main()) {
        const glm::vec3 offset = GetTransform().Position() - camera->GetTransform().Position();
        // Squared distances save a root: at 45 units 2025 lies between 900 and 3600, so the stride
        // is 2. Without a main camera every frame is written.
        const float distance2 = glm::dot(offset, offset);
        const int64_t stride = distance2 > kFarDistance * kFarDistance     ? 4
                               : distance2 > kNearDistance * kNearDistance ? 2
                                                                           : 1;
        // With a stride of 4, phases 0 to 3 fall on four different frames.
        if (stride > 1 && (Time::FrameCount() + _phase) % stride != 0) return true;
    }
    return false;
}

// Hands out consecutive numbers, so animators made one after another get neighbouring phases.
int64_t Animator::NextPhase() {
    static int64_t made = 0;
    return made++;
}

void Animator::Sample(int state, float seconds, Pose& pose) const {
    // Starts from the neutral offsets, so a part that this state's clip does not animate goes back
    // to rest and does not keep values from an earlier sample.
    std::fill(pose.Position.begin(), pose.Position.end(), glm::vec3(0.0f));
    std::fill(pose.Rotation.begin(), pose.Rotation.end(), glm::quat(1, 0, 0, 0));
    std::fill(pose.Scale.begin(), pose.Scale.end(), glm::vec3(1.0f));
    std::fill(pose.Anchored.begin(), pose.Anchored.end(), glm::vec3(0.0f));
    // Alpha is absolute, so its neutral value is the group's own alpha at binding.
    for (size_t i = 0; i < _parts.size(); ++i) pose.Alpha[i] = _parts[i].RestAlpha;
    const AnimatorState& s = _controller->States()[static_cast<size_t>(state)];
    if (!s.Clip) return;
    const float t = s.Clip->LocalTime(seconds);
    const auto& tracks = s.Clip->Tracks();
    const auto& parts = _trackParts[static_cast<size_t>(state)];
    for (size_t k = 0; k < tracks.size(); ++k) {
        // Entry k belongs to track k. If two tracks drive the same property of one part, the later
        // one wins.
        const size_t p = static_cast<size_t>(parts[k]);
        switch (tracks[k].Property) {
            case TrackProperty::Position:
                pose.Position[p] = AnimationClip::SampleVector(tracks[k], t);
                break;
            case TrackProperty::Rotation:
                pose.Rotation[p] = AnimationClip::SampleRotation(tracks[k], t);
                break;
            case TrackProperty::Scale:
                pose.Scale[p] = AnimationClip::SampleVector(tracks[k], t);
                break;
            case TrackProperty::AnchoredPosition:
                pose.Anchored[p] = AnimationClip::SampleVector(tracks[k], t);
                break;
            case TrackProperty::Alpha:
                pose.Alpha[p] = AnimationClip::SampleVector(tracks[k], t).x;
                break;
        }
    }
}

void Animator::ApplyPose() {
    if (_current < 0 || _parts.empty()) return;
    const AnimatorState& state = _controller->States()[static_cast<size_t>(_current)];
    // Remembers what is being shown for PoseCanWait. A pose written during a crossfade does not
    // count as held, because the blend changes every frame.
    _poseHeld = _previous < 0;
    _heldState = _current;
    _heldClipTime = state.Clip ? state.Clip->LocalTime(_time) : 0.0f;
    Sample(_current, _time, _poseB);
    float w = 1.0f;
    if (_previous >= 0) {
        Sample(_previous, _previousTime, _poseA);
        // The weight of the new state: 0.05 seconds into a 0.2 second fade gives 0.25, a quarter
        // new and three quarters old.
        w = std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
    }
    for (size_t i = 0; i < _parts.size(); ++i) {
        Transform* t = _parts[i].Target.Get();
        // The part was not found at binding, or its object is gone.
        if (!t) continue;
        glm::vec3 position = _poseB.Position[i];
        glm::quat rotation = _poseB.Rotation[i];
        glm::vec3 scale = _poseB.Scale[i];
        glm::vec3 anchored = _poseB.Anchored[i];
        float alpha = _poseB.Alpha[i];
        if (w < 1.0f) {
            position = glm::mix(_poseA.Position[i], position, w);
            rotation = glm::slerp(_poseA.Rotation[i], rotation, w);
            scale = glm::mix(_poseA.Scale[i], scale, w);
            anchored = glm::mix(_poseA.Anchored[i], anchored, w);
            alpha = glm::mix(_poseA.Alpha[i], alpha, w);
        }
        Part& part = _parts[i];
        t->SetLocalPosition(part.RestPosition + position);
        // The offset multiplies on the right, so it turns the part about its own rest axes and not
        // its parent's.
        const glm::quat localRotation = part.RestRotation * rotation;
        // Skips the write when the wanted rotation is the same as last time and nobody has turned
        // the part since. The value is read back after setting because the transform may not
        // return exactly what it was given.
        if (!part.HasLastRotation || localRotation != part.LastRotationIn ||
            t->LocalRotation() != part.LastRotationOut) {
            t->SetLocalRotation(localRotation);
            part.HasLastRotation = true;
            part.LastRotationIn = localRotation;
            part.LastRotationOut = t->LocalRotation();
        }
        // Scale is a factor per axis: a rest scale of 2 with a key of 1.5 gives 3.
        t->SetLocalScale(part.RestScale * scale);
        // Only parts with such a track in some state are written, so anchored positions and alphas
        // no clip animates stay free for other code.
        if (_parts[i].AnimatesAnchored) {
            if (RectTransform* rect = _parts[i].Rect.Get())
                rect->SetAnchoredPosition3D(_parts[i].RestAnchored + anchored);
        }
        if (_parts[i].AnimatesAlpha) {
            if (CanvasGroup* group = _parts[i].Group.Get()) group->SetAlpha(alpha);
        }
    }
}

}  // namespace engine
