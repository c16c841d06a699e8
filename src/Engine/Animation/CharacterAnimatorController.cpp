/*
 * Builds a character's state machine entirely in code: small functions make keyframed clips for
 * the body, head, wings and legs, and Build ties them to states and transitions. The "State"
 * integer picks a movement state, "Pose" chooses among the poses while State is 10, and the "Idle"
 * and "Dance" triggers start their own states. The transitions leave from any state, so a new
 * parameter value can interrupt whatever is playing. Shared runs Build once and hands the same
 * read-only controller to its callers.
 */
#include "Engine/Animation/CharacterAnimatorController.h"

#include <string>

namespace engine {

namespace {

using P = TrackProperty;
using Clip = std::shared_ptr<const AnimationClip>;
using C = CharacterAnimatorController;

// Keys evenly spread over the clip, the last equal to the first for a seamless loop.
std::vector<Keyframe> Cycle(float length, std::initializer_list<glm::vec3> values) {
    // Key i falls at length * i / (n - 1), so five values over 0.4 s land at 0, 0.1, 0.2, 0.3 and
    // 0.4. A lone value is put at 0, which avoids dividing by zero. Callers have to repeat the
    // first value at the end themselves; it is not added here.
    std::vector<Keyframe> keys;
    const size_t n = values.size();
    size_t i = 0;
    for (const glm::vec3& v : values) {
        keys.push_back({n > 1 ? length * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f, v});
        ++i;
    }
    return keys;
}

std::vector<Keyframe> Hold(glm::vec3 value) { return {{0.0f, value}}; }

Clip Idle() {
    auto c = std::make_shared<AnimationClip>("idle", 2.0f, true);
    // Three keys over 2 s put the peak of the breath at 1 s. The wings mirror each other through
    // opposite signs on Z, a convention the other clips follow too.
    c->Add(C::kBody, P::Position, Cycle(2.0f, {{0, 0, 0}, {0, 0.02f, 0}, {0, 0, 0}}))
        .Add(C::kHead, P::Rotation, Cycle(2.0f, {{0, 0, 0}, {6, 0, 0}, {0, 0, 0}}))
        .Add(C::kWingLeft, P::Rotation, Cycle(2.0f, {{0, 0, 0}, {0, 0, -6}, {0, 0, 0}}))
        .Add(C::kWingRight, P::Rotation, Cycle(2.0f, {{0, 0, 0}, {0, 0, 6}, {0, 0, 0}}));
    return c;
}

Clip Run() {
    const float t = 0.4f;
    auto c = std::make_shared<AnimationClip>("run", t, true);
    // The body bobs twice per stride, peaking at 0.1 and 0.3 s, exactly when the legs reach their
    // opposite 35 degree extremes. Change the number of keys in one track and that match is lost.
    c->Add(C::kBody, P::Position, Cycle(t, {{0, 0, 0}, {0, 0.05f, 0}, {0, 0, 0}, {0, 0.05f, 0}, {0, 0, 0}}))
        .Add(C::kBody, P::Rotation, Hold({12, 0, 0}))
        .Add(C::kLegLeft, P::Rotation, Cycle(t, {{0, 0, 0}, {35, 0, 0}, {0, 0, 0}, {-35, 0, 0}, {0, 0, 0}}))
        .Add(C::kLegRight, P::Rotation, Cycle(t, {{0, 0, 0}, {-35, 0, 0}, {0, 0, 0}, {35, 0, 0}, {0, 0, 0}}))
        .Add(C::kWingLeft, P::Rotation, Cycle(t, {{0, 0, 0}, {0, 0, -30}, {0, 0, 0}}))
        .Add(C::kWingRight, P::Rotation, Cycle(t, {{0, 0, 0}, {0, 0, 30}, {0, 0, 0}}));
    return c;
}

// The take-off pose shared by both jumps: stretched up, wings raised, legs tucked.
void AddRise(AnimationClip& c, float start, float length) {
    // Each track starts with a zero key at start, not at time 0, so the rise can follow other
    // motion: Jump runs it from 0.3 to 0.6 s, JumpNoDelay from 0 to 0.2 s. Both end shortly before
    // their clip does.
    c.Add(C::kBody, P::Position, {{start, {0, 0, 0}}, {start + length, {0, 0.06f, 0}}})
        .Add(C::kWingLeft, P::Rotation, {{start, {0, 0, 0}}, {start + length, {0, 0, -65}}})
        .Add(C::kWingRight, P::Rotation, {{start, {0, 0, 0}}, {start + length, {0, 0, 65}}})
        .Add(C::kLegLeft, P::Rotation, {{start, {0, 0, 0}}, {start + length, {-25, 0, 0}}})
        .Add(C::kLegRight, P::Rotation, {{start, {0, 0, 0}}, {start + length, {-25, 0, 0}}});
}

Clip Jump() {
    // A crouch first: the delayed jump waits for it before the impulse.
    auto c = std::make_shared<AnimationClip>("jump", 0.7f, false);
    // The squash is deepest at 0.3 s, the moment AddRise begins, and is released by 0.45 s while
    // the body is already rising. Body scale and head rotation are tracks AddRise does not add, so
    // the two motions never key the same property.
    c->Add(C::kBody, P::Scale, {{0.0f, {1, 1, 1}}, {0.3f, {1.08f, 0.85f, 1.08f}}, {0.45f, {1, 1, 1}}})
        .Add(C::kHead, P::Rotation, {{0.0f, {0, 0, 0}}, {0.3f, {15, 0, 0}}, {0.45f, {-10, 0, 0}}});
    AddRise(*c, 0.3f, 0.3f);
    return c;
}

Clip JumpNoDelay() {
    auto c = std::make_shared<AnimationClip>("jump_no_delay", 0.25f, false);
    AddRise(*c, 0.0f, 0.2f);
    return c;
}

Clip Fall() {
    const float t = 0.3f;
    auto c = std::make_shared<AnimationClip>("fall", t, true);
    // The wings flap between 20 and 75 degrees and never come back to rest, while the legs kick in
    // opposite phase.
    c->Add(C::kWingLeft, P::Rotation, Cycle(t, {{0, 0, -20}, {0, 0, -75}, {0, 0, -20}}))
        .Add(C::kWingRight, P::Rotation, Cycle(t, {{0, 0, 20}, {0, 0, 75}, {0, 0, 20}}))
        .Add(C::kLegLeft, P::Rotation, Cycle(t, {{-20, 0, 0}, {20, 0, 0}, {-20, 0, 0}}))
        .Add(C::kLegRight, P::Rotation, Cycle(t, {{20, 0, 0}, {-20, 0, 0}, {20, 0, 0}}))
        .Add(C::kHead, P::Rotation, Hold({-20, 0, 0}));
    return c;
}

Clip Die() {
    auto c = std::make_shared<AnimationClip>("die", 0.6f, false);
    // The legs start folding at 0.3 s, before the body has finished tipping over at 0.5 s, and
    // their last key coincides with the clip's end.
    c->Add(C::kBody, P::Rotation, {{0.0f, {0, 0, 0}}, {0.5f, {-90, 0, 0}}})
        .Add(C::kBody, P::Position, {{0.0f, {0, 0, 0}}, {0.5f, {0, -0.2f, 0}}})
        .Add(C::kLegLeft, P::Rotation, {{0.3f, {0, 0, 0}}, {0.6f, {-70, 0, 0}}})
        .Add(C::kLegRight, P::Rotation, {{0.3f, {0, 0, 0}}, {0.6f, {-70, 0, 0}}})
        .Add(C::kWingLeft, P::Rotation, Hold({0, 0, -40}))
        .Add(C::kWingRight, P::Rotation, Hold({0, 0, 40}));
    return c;
}

Clip Dance() {
    const float t = 0.8f;
    auto c = std::make_shared<AnimationClip>("dance", t, true);
    // The wings beat in turn: at 0.2 and 0.6 s the left is at 80 degrees while the right is down
    // at 10, and the reverse at 0, 0.4 and 0.8 s. Those same 0.2 and 0.6 s marks carry the top of
    // the bob and the two ends of the twist.
    c->Add(C::kBody, P::Rotation, Cycle(t, {{0, 0, 0}, {0, 20, 0}, {0, 0, 0}, {0, -20, 0}, {0, 0, 0}}))
        .Add(C::kBody, P::Position, Cycle(t, {{0, 0, 0}, {0, 0.06f, 0}, {0, 0, 0}, {0, 0.06f, 0}, {0, 0, 0}}))
        .Add(C::kHead, P::Rotation, Cycle(t, {{0, 0, 15}, {0, 0, -15}, {0, 0, 15}}))
        .Add(C::kWingLeft, P::Rotation, Cycle(t, {{0, 0, -10}, {0, 0, -80}, {0, 0, -10}, {0, 0, -80}, {0, 0, -10}}))
        .Add(C::kWingRight, P::Rotation, Cycle(t, {{0, 0, 80}, {0, 0, 10}, {0, 0, 80}, {0, 0, 10}, {0, 0, 80}}));
    return c;
}

// Leaning back on the rope, legs digging in; side is +1 pulling right, -1 left.
Clip Tug(const char* name, float side) {
    const float t = 0.6f;
    auto c = std::make_shared<AnimationClip>(name, t, true);
    // Only the body's roll depends on side: +1 sways between -18 and -22 degrees, -1 between 18
    // and 22. Pitch, wings and legs are the same for both directions.
    c->Add(C::kBody, P::Rotation, Cycle(t, {{-15, 0, -18 * side}, {-25, 0, -22 * side}, {-15, 0, -18 * side}}))
        .Add(C::kWingLeft, P::Rotation, Hold({-70, 0, -10}))
        .Add(C::kWingRight, P::Rotation, Hold({-70, 0, 10}))
        .Add(C::kLegLeft, P::Rotation, Cycle(t, {{25, 0, 0}, {10, 0, 0}, {25, 0, 0}}))
        .Add(C::kLegRight, P::Rotation, Cycle(t, {{10, 0, 0}, {25, 0, 0}, {10, 0, 0}}));
    return c;
}

Clip PoseClip(int n) {
    auto c = std::make_shared<AnimationClip>("pose_" + std::to_string(n), 0.3f, false);
    // Moves a part from rest to v over 0.3 s, the full clip length, so the pose is complete just
    // as the clip ends.
    auto settle = [](glm::vec3 v) { return std::vector<Keyframe>{{0.0f, glm::vec3(0.0f)}, {0.3f, v}}; };
    switch (n) {
        case 1:  // both wings up
            c->Add(C::kWingLeft, P::Rotation, settle({0, 0, -150})).Add(C::kWingRight, P::Rotation, settle({0, 0, 150}));
            break;
        case 2:  // one wing waving high, head turned
            c->Add(C::kWingRight, P::Rotation, settle({0, 0, 160})).Add(C::kHead, P::Rotation, settle({0, 25, 0}));
            break;
        case 3:  // wings on hips, body twisted
            c->Add(C::kWingLeft, P::Rotation, settle({0, 40, -30}))
                .Add(C::kWingRight, P::Rotation, settle({0, -40, 30}))
                .Add(C::kBody, P::Rotation, settle({0, 25, 0}));
            break;
        case 4:  // crouched, head up
            c->Add(C::kBody, P::Position, settle({0, -0.08f, 0})).Add(C::kHead, P::Rotation, settle({-25, 0, 0}));
            break;
        case 5:  // leaning back, wings spread
            c->Add(C::kBody, P::Rotation, settle({-20, 0, 0}))
                .Add(C::kWingLeft, P::Rotation, settle({0, 0, -90}))
                .Add(C::kWingRight, P::Rotation, settle({0, 0, 90}));
            break;
        // Takes 6 and any other number without a case, so raising kPoseCount without adding one
        // yields states that repeat this pose.
        default:  // on one leg, tilted
            c->Add(C::kLegRight, P::Rotation, settle({-60, 0, 0}))
                .Add(C::kBody, P::Rotation, settle({0, 0, 12}))
                .Add(C::kWingLeft, P::Rotation, settle({0, 0, -60}));
            break;
    }
    return c;
}

// Equals is accepted by AddTransition only because "State" is declared as an Int; as a Float
// parameter it would make these transitions invalid.
AnimatorCondition StateIs(int value) { return {AnimatorConditionMode::Equals, "State", static_cast<float>(value)}; }

}  // namespace

std::shared_ptr<AnimatorController> CharacterAnimatorController::Build() {
    auto c = std::make_shared<AnimatorController>("Character");
    // Declared before any transition, since AddTransition looks the names up at once. "State" and
    // "Pose" default to 0, which matches no condition below, so a fresh animator stays in Idle.
    c->AddParameter("State", AnimatorParameterType::Int);
    c->AddParameter("Pose", AnimatorParameterType::Int);
    c->AddParameter("Idle", AnimatorParameterType::Trigger);
    c->AddParameter("Dance", AnimatorParameterType::Trigger);

    const int idle = c->AddState("Idle", Idle());
    c->SetDefaultState(idle);
    // The "State" numbers the skins send, and the state each one plays.
    const struct {
        const char* Name;
        Clip Animation;
        int State;
    } byState[] = {
        {"Run", Run(), 1},         {"Jump", Jump(), 2},       {"Fall", Fall(), 3},
        {"Die", Die(), 4},         {"TugRight", Tug("tug_right", 1.0f), 5},
        {"TugLeft", Tug("tug_left", -1.0f), 8},            {"JumpNoDelay", JumpNoDelay(), 9},
    };
    for (const auto& s : byState) {
        const int state = c->AddState(s.Name, s.Animation);
        // From keeps its any-state default, and CanTransitionToSelf stays false so that a "State"
        // value held over many frames does not restart its clip.
        AnimatorTransition t;
        t.To = state;
        t.Conditions = {StateIs(s.State)};
        // The no-delay jump finishes its rise in 0.2 s; a 0.1 s crossfade would cover half of
        // that, 0.05 s only a quarter.
        t.Duration = s.State == 9 ? 0.05f : 0.1f;
        c->AddTransition(t);
    }
    for (int pose = 1; pose <= kPoseCount; ++pose) {
        const int state = c->AddState("Pose" + std::to_string(pose), PoseClip(pose));
        AnimatorTransition t;
        t.To = state;
        // State 10 stands for posing in general and "Pose" says which one: 10 with Pose 3 leads to
        // "Pose3". Changing "Pose" while State stays 10 moves straight to another pose.
        t.Conditions = {StateIs(10), {AnimatorConditionMode::Equals, "Pose", static_cast<float>(pose)}};
        t.Duration = 0.15f;
        c->AddTransition(t);
    }
    // The triggers restart their state even from itself, so they are always used up.
    const int dance = c->AddState("Dance", Dance());
    // No "State" number leads to Idle or Dance, so setting State back to 0 does not by itself end
    // a run or a fall; the "Idle" trigger does that.
    for (const auto& [trigger, target] : {std::pair{"Idle", idle}, std::pair{"Dance", dance}}) {
        AnimatorTransition t;
        t.To = target;
        t.Conditions = {{AnimatorConditionMode::If, trigger, 0.0f}};
        t.Duration = 0.15f;
        t.CanTransitionToSelf = true;
        c->AddTransition(t);
    }
    return c;
}

std::shared_ptr<const AnimatorController> CharacterAnimatorController::Shared() {
    // The static local is initialized on the first call, once even if several threads arrive
    // together. Build itself makes a new controller and new clips on each call.
    static const std::shared_ptr<const AnimatorController> shared = Build();
    return shared;
}

}  // namespace engine
