/*
 * Checks which state an animator is in and the pose it writes to the parts below it. Most tests
 * build a Runtime first, then a rig with a controller, set parameters, step frames and read back
 * the state name or a part's transform. Parameter writes are acted on when a frame is stepped, so
 * a check made before stepping sees the old state. MakeChicken supplies the standard controller,
 * while Constant supplies simple clips for small controllers built inside a test. Clip timing and
 * rotation sampling are checked directly on AnimationClip, without a running scene.
 */
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"

using namespace engine;
using CC = CharacterAnimatorController;

namespace {

// A skin root with the six standard parts, each placed away from the origin so that
// poses relative to the rest pose show.
GameObject* MakeChicken(Animator** animator) {
    auto* root = GameObject::Create("Skin");
    auto* body = GameObject::Create(CC::kBody, root);
    body->GetTransform().SetLocalPosition({0, 0.5f, 0});
    // The head, wings and legs are children of the body, not of the root, so lookups use paths
    // such as "body/leg_l" and the parts move along when the body tilts.
    for (const char* part : {CC::kHead, CC::kWingLeft, CC::kWingRight, CC::kLegLeft, CC::kLegRight}) {
        GameObject::Create(part, body)->GetTransform().SetLocalPosition({0.1f, 0.2f, 0});
    }
    *animator = root->AddComponent<Animator>();
    (*animator)->SetController(CC::Shared());
    return root;
}

// A single key at time zero holds the same offset for the whole clip. The offset is added to the
// part's rest position: a head resting at x = 2 with an offset of 1 ends at 3. Rigs without a
// "head" can still use these clips when only state names matter.
std::shared_ptr<AnimationClip> Constant(const char* name, glm::vec3 offset) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    clip->Add("head", TrackProperty::Position, {{0.0f, offset}});
    return clip;
}

}  // namespace

TEST(Animator, TheStandardControllerFollowsTheStateInteger) {
    struct Case {
        int State;
        int Pose;
        const char* Expected;
    } cases[] = {
        {0, 0, "Idle"},   {1, 0, "Run"},      {2, 0, "Jump"},    {3, 0, "Fall"},
        {4, 0, "Die"},    {5, 0, "TugRight"}, {8, 0, "TugLeft"}, {9, 0, "JumpNoDelay"},
        {10, 1, "Pose1"}, {10, 6, "Pose6"},   {7, 0, "Idle"},  // no state listens to 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        // A new Runtime and rig for each case keep one state from leaking into the next, so each
        // case starts from Idle.
        Runtime rt;
        Animator* animator = nullptr;
        MakeChicken(&animator);
        rt.StepFrames(2);
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
        // Both integers are written before the next frame, so State 10 is never evaluated together
        // with a stale Pose.
        animator->SetInteger("Pose", c.Pose);
        animator->SetInteger("State", c.State);
        rt.StepFrames(2);
        EXPECT_EQ(animator->CurrentStateName(), c.Expected);
        // Staying on a state does not restart it.
        rt.StepSeconds(0.5f);
        // About half a second has passed since the state was entered. If the unchanged integer
        // kept re-entering the state, its time would stay near zero.
        EXPECT_GT(animator->CurrentStateTime(), 0.45f);
    }
}

TEST(Animator, TheStandardClipsMoveThePartsFromTheirRestPose) {
    Runtime rt;
    Animator* animator = nullptr;
    auto* skin = MakeChicken(&animator);
    Transform* leg = skin->GetTransform().Find("body/leg_l");
    Transform* wing = skin->GetTransform().Find("body/wing_r");
    ASSERT_NE(leg, nullptr);
    rt.StepFrames(1);
    animator->SetInteger("State", 1);
    rt.StepSeconds(0.2f);  // past the crossfade, legs passing each other
    const glm::quat stride = leg->LocalRotation();
    rt.StepSeconds(0.1f);                                                // a quarter stride later
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // below 0.99 means a turn of more than about 16 degrees. The absolute value is needed because
    // q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(stride, leg->LocalRotation())), 0.99f);  // the leg swings
    EXPECT_NEAR(leg->LocalPosition().x, 0.1f, 1e-5f);                    // placement kept
    // Dance, then back to idle through the triggers, as the skins send them.
    animator->SetInteger("State", 6);
    animator->SetTrigger("Dance");
    rt.StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Dance");
    animator->ResetTrigger("Idle");
    animator->SetTrigger("Idle");
    animator->SetInteger("State", 0);
    // Three seconds leave room for the fade out of Dance, so the wing is checked against Idle
    // alone and not against a blend.
    rt.StepSeconds(3.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // GetBool on a trigger tells whether it is still pending. Both must read false, or a leftover
    // trigger could start another transition later.
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_FALSE(animator->GetBool("Dance"));
    // Idle's wings sway by at most a few degrees around rest.
    EXPECT_GT(std::abs(wing->LocalRotation().w), 0.99f);
}

// A goes to B on the trigger, and B returns to A on its exit time alone. With zero durations the
// state name changes at once, with no crossfade to wait for.
TEST(Animator, ATriggerIsConsumedOnceAndWaitsUntilATransitionUsesIt) {
    auto controller = std::make_shared<AnimatorController>("Test");
    controller->AddParameter("Go", AnimatorParameterType::Trigger);
    const int a = controller->AddState("A", Constant("a", {0, 0, 0}));
    const int b = controller->AddState("B", Constant("b", {0, 0, 0}));
    AnimatorTransition go;
    go.From = a;
    go.To = b;
    go.Conditions = {{AnimatorConditionMode::If, "Go"}};
    go.Duration = 0.0f;
    controller->AddTransition(go);
    AnimatorTransition back;
    back.From = b;
    back.To = a;
    back.HasExitTime = true;
    // The clips last one second, so B is left after one second. The 1.1 s steps below are chosen
    // to pass that point by a small margin.
    back.ExitTime = 1.0f;
    back.Duration = 0.0f;
    controller->AddTransition(back);

    Runtime rt;
    auto* object = GameObject::Create("Thing");
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetTrigger("Go");
    rt.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_FALSE(animator->GetBool("Go"));
    rt.StepSeconds(1.1f);  // B's exit time returns to A; the used trigger does not fire again
    EXPECT_EQ(animator->CurrentStateName(), "A");
    // A has no exit of its own besides the trigger, so staying here for another second shows that
    // no used trigger is left over.
    rt.StepSeconds(1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "A");

    // Set while in B (which does not listen): kept, then used on the return to A.
    animator->SetTrigger("Go");
    rt.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    animator->SetTrigger("Go");
    // B has no transition that reads Go, so the trigger must stay pending until A is current
    // again.
    EXPECT_TRUE(animator->GetBool("Go"));
    rt.StepSeconds(1.1f);
    EXPECT_EQ(animator->CurrentStateName(), "B");  // back to A, then straight to B again
    EXPECT_FALSE(animator->GetBool("Go"));
    // A reset trigger never fires.
    rt.StepSeconds(1.1f);
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    rt.StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "A");
}

TEST(Animator, ACrossfadeBlendsTwoPosesOverItsDuration) {
    auto controller = std::make_shared<AnimatorController>("Fade");
    controller->AddParameter("Far", AnimatorParameterType::Bool);
    controller->AddState("Near", Constant("near", {0, 0, 0}));
    controller->AddState("Far", Constant("far", {1, 0, 0}));
    AnimatorTransition t;
    // States are numbered in the order they were added, so 0 is Near and 1 is Far. Adding a state
    // before them would shift both numbers.
    t.From = 0;
    t.To = 1;
    t.Conditions = {{AnimatorConditionMode::If, "Far"}};
    t.Duration = 0.5f;
    controller->AddTransition(t);

    Runtime rt;
    auto* root = GameObject::Create("Root");
    auto* head = GameObject::Create("head", root);
    // A rest position away from zero tells an offset from rest apart from an absolute position:
    // the Far clip must give 3, not 1.
    head->GetTransform().SetLocalPosition({2, 0, 0});
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    rt.StepFrames(1, 0.05f);
    animator->SetBool("Far", true);
    // The frame that starts the transition still shows the old pose in full, so the head stays at
    // 2. At 0.05 s a frame the 0.5 s fade takes ten more frames: five bring it to 2.5, and six
    // more carry it past the end to 3.
    rt.StepFrames(1, 0.05f);  // the transition starts
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(head->GetTransform().LocalPosition().x, 2.0f, 1e-4f);
    rt.StepFrames(5, 0.05f);  // halfway
    EXPECT_NEAR(head->GetTransform().LocalPosition().x, 2.5f, 1e-3f);
    rt.StepFrames(6, 0.05f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(head->GetTransform().LocalPosition().x, 3.0f, 1e-4f);
}

// The ramp moves x from 0 to 1 in one second, so the sampled x equals the clip's local time. A
// looping clip wraps, so 2.5 becomes 0.5. Any other clip clamps, so 1.25 becomes 1 and -1 becomes
// 0.
TEST(Animator, ClipsLoopOrHoldTheirLastFrame) {
    struct Case {
        bool Loop;
        float At;
        float Expected;
    } cases[] = {{true, 0.25f, 0.25f},  {true, 1.25f, 0.25f}, {true, 2.5f, 0.5f},
                 {false, 0.25f, 0.25f}, {false, 1.25f, 1.0f}, {false, -1.0f, 0.0f}};
    for (const Case& c : cases) {
        AnimationClip clip("ramp", 1.0f, c.Loop);
        // The later key is passed first. Sampling gives the right values only if the track puts
        // its keys in time order.
        clip.Add("head", TrackProperty::Position,
                 {{1.0f, {1, 0, 0}}, {0.0f, {0, 0, 0}}});  // unsorted on purpose
        EXPECT_NEAR(AnimationClip::SampleVector(clip.Tracks()[0], clip.LocalTime(c.At)).x, c.Expected, 1e-5f)
            << "loop " << c.Loop << " at " << c.At;
    }
}

TEST(Animator, ADollLooksBackWhileItsBoolIsSet) {
    auto controller = std::make_shared<AnimatorController>("Doll");
    controller->AddParameter("Look back", AnimatorParameterType::Bool);
    auto forward = std::make_shared<AnimationClip>("forward", 1.0f, true);
    forward->Add("head", TrackProperty::Rotation, {{0.0f, {0, 0, 0}}});
    auto back = std::make_shared<AnimationClip>("look_back", 1.0f, true);
    back->Add("head", TrackProperty::Rotation, {{0.0f, {0, 180, 0}}});
    const int watchForward = controller->AddState("Forward", forward);
    const int lookBack = controller->AddState("LookBack", back);
    // The two transitions test the same bool in opposite ways, so exactly one of them can fire for
    // either value. Each 0.25 s fade ends well within the 0.5 s steps used below.
    controller->AddTransition({watchForward, lookBack, {{AnimatorConditionMode::If, "Look back"}}, 0.25f});
    controller->AddTransition({lookBack, watchForward, {{AnimatorConditionMode::IfNot, "Look back"}}, 0.25f});

    Runtime rt;
    auto* doll = GameObject::Create("Doll");
    auto* head = GameObject::Create("head", doll);
    auto* animator = doll->AddComponent<Animator>();
    animator->SetController(controller);
    rt.StepSeconds(0.5f);
    // An unturned head faces +z, and the half turn about y makes it face -z. A limit of 0.99
    // allows about 8 degrees of error.
    EXPECT_GT(head->GetTransform().Forward().z, 0.99f);
    animator->SetBool("Look back", true);
    rt.StepSeconds(0.5f);
    EXPECT_LT(head->GetTransform().Forward().z, -0.99f);
    animator->SetBool("Look back", false);
    rt.StepSeconds(0.5f);
    EXPECT_GT(head->GetTransform().Forward().z, 0.99f);
}

TEST(Animator, BadNamesAreLoggedAndIgnored) {
    Runtime rt;
    Animator* animator = nullptr;
    MakeChicken(&animator);
    // The capture starts after the rig is built, so the messages searched for come from the bad
    // calls below.
    LogCapture log;
    animator->SetInteger("Stat", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Skin'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Stat\""));
    // A write of the wrong type must leave the parameter alone: State still reads 0 afterwards,
    // although 1 was passed.
    animator->SetFloat("State", 1.0f);  // an int parameter
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is a Int"));
    rt.StepFrames(2);
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // A transition on a parameter that does not exist is reported and never fires.
    AnimatorController broken("Broken");
    broken.AddState("A", nullptr);
    broken.AddState("B", nullptr);
    // Parameter names are checked as the transition is added, so the error is logged with no frame
    // stepped. The transition stays in the list, marked invalid, and keeps its index.
    broken.AddTransition({0, 1, {{AnimatorConditionMode::If, "Missing"}}, 0.0f});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Missing\""));
    EXPECT_FALSE(broken.Transitions()[0].Valid);
}

// An animator that found nothing to fire stops looking until something it depends on
// changes; each of these changes must make it look again.
TEST(Animator, ASettledAnimatorStillAnswersEveryChangeItDependsOn) {
    Runtime rt;
    Animator* animator = nullptr;
    MakeChicken(&animator);
    animator->SetInteger("State", 1);
    // Thirty frames are half a second at 60 per second, enough for the crossfade into Run to
    // finish and for the animator to settle.
    rt.StepFrames(30);
    ASSERT_EQ(animator->CurrentStateName(), "Run");

    // Writing the value it holds changes nothing; the run keeps playing from where it was.
    animator->SetInteger("State", 1);
    rt.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // Run has been playing for about half a second. A restart caused by the repeated write would
    // bring this close to zero.
    EXPECT_GT(animator->CurrentStateTime(), 0.4f);

    // Jumping to a state by hand: the state integer still says run, so it goes back.
    animator->Play("Idle");
    rt.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");

    animator->SetInteger("State", 4);
    rt.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Die");

    // A transition added to the controller after it settled is seen too.
    auto controller = std::make_shared<AnimatorController>("Growing");
    const int a = controller->AddState("A", Constant("a", {0, 0, 0}));
    const int b = controller->AddState("B", Constant("b", {0, 0, 0}));
    auto* object = GameObject::Create("Thing");
    auto* other = object->AddComponent<Animator>();
    other->SetController(controller);
    // These frames let the animator find that A has nowhere to go, which is the condition the
    // added transition has to break.
    rt.StepFrames(5);
    ASSERT_EQ(other->CurrentStateName(), "A");
    AnimatorTransition always;
    always.From = a;
    always.To = b;
    always.Duration = 0.0f;
    // With no conditions and no exit time the transition may fire at once, so a single frame is
    // enough to reach B.
    controller->AddTransition(always);
    rt.StepFrames(1);
    EXPECT_EQ(other->CurrentStateName(), "B");
}

// The run holds the body tilted; a turn written by other code lasts only until the next frame.
TEST(Animator, APartTurnedByOtherCodeIsPutBackOnTheNextFrame) {
    Runtime rt;
    Animator* animator = nullptr;
    auto* root = MakeChicken(&animator);
    animator->SetInteger("State", 1);
    // The pose must be past its crossfade before it is recorded, or the held rotation would itself
    // still be changing.
    rt.StepFrames(30);
    Transform& body = root->FindChild(CC::kBody)->GetTransform();
    const glm::quat held = body.LocalRotation();
    // glm::angle returns radians, hence the conversion. The tilt of 12 degrees also proves that a
    // real pose is held, so the comparison below cannot pass on an untouched body.
    EXPECT_NEAR(glm::degrees(glm::angle(held)), 12.0f, 0.1f);
    body.SetLocalRotation(Transform::Euler({0, 90, 0}));
    rt.StepFrames(1);
    EXPECT_NEAR(glm::dot(body.LocalRotation(), held), 1.0f, 1e-6f);
}

// Rotation keys keep their angles from when the clip was made; sampling must still give
// exactly what a slerp between the keys gives, the long way round and nearly-equal keys too.
TEST(Animator, RotationTracksSampleExactlyAsASlerpBetweenTheirKeys) {
    // The turn from -150 to 150 degrees about z has a negative dot product, so slerp flips one end
    // and goes the short way, 60 degrees instead of 300. The keys 0.001 degree apart reach the
    // case where the sine of the angle is almost zero and dividing by it would lose precision.
    const glm::vec3 pairs[][2] = {
        {{0, 0, 0}, {35, 0, 0}},           {{-35, 0, 0}, {35, 0, 0}}, {{0, 0, -150}, {0, 0, 150}},
        {{10, 20, 30}, {10, 20, 30.001f}}, {{0, 0, 0}, {0, 179, 0}},  {{-90, 40, 10}, {80, -120, 5}},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[1].y);
        AnimationClip clip("turn", 1.0f, false);
        clip.Add("head", TrackProperty::Rotation, {{0.0f, pair[0]}, {1.0f, pair[1]}});
        const AnimationTrack& track = clip.Tracks()[0];
        const glm::quat from = Transform::Euler(pair[0]);
        const glm::quat to = Transform::Euler(pair[1]);
        for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.93f, 1.0f}) {
            // At either end the key itself is expected. When the dot product is negative,
            // glm::slerp returns the negated end key at t = 1, which is the same rotation but not
            // equal component by component.
            const glm::quat expected = t <= 0.0f ? from : (t >= 1.0f ? to : glm::slerp(from, to, t));
            const glm::quat actual = AnimationClip::SampleRotation(track, t);
            // The comparison has no tolerance, so any change to the order of the arithmetic in
            // SampleRotation can make it fail.
            EXPECT_EQ(actual, expected) << "at " << t;
        }
    }
}

namespace {
/// Sets whether poses are worked out with no GPU, and puts the default back afterwards.
struct PresentWithoutGpu {
    explicit PresentWithoutGpu(bool present) { Renderer::SetPresentWithoutGpu(present); }
    // The setting is static, so it would carry over into later tests. A destructor restores it
    // even when a failed ASSERT leaves the test early.
    ~PresentWithoutGpu() { Renderer::SetPresentWithoutGpu(true); }
};
}  // namespace

TEST(Animator, WithNothingToDrawItOnlyTheStateMachineRunsAndThePoseComesBackWithAPicture) {
    Runtime rt;
    PresentWithoutGpu headless(false);
    Animator* animator = nullptr;
    auto* skin = MakeChicken(&animator);
    Transform* leg = skin->GetTransform().Find("body/leg_l");
    rt.StepFrames(1);
    // Taken after a frame without presenting, so this is the leg's rest rotation and not a pose
    // from Idle.
    const glm::quat rest = leg->LocalRotation();
    animator->SetInteger("State", 1);
    rt.StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_GT(animator->CurrentStateTime(), 0.45f);
    // Exact equality is meant: the leg must not be written at all, while the state and its time
    // move on as usual.
    EXPECT_EQ(leg->LocalRotation(), rest) << "no one sees the legs: they are not posed";

    Renderer::SetPresentWithoutGpu(true);
    rt.StepFrames(1);
    // Below 0.999 means that the leg has turned by more than about 5 degrees. One frame is enough,
    // because the clip's time kept running while poses were off.
    EXPECT_LT(std::abs(glm::dot(leg->LocalRotation(), rest)), 0.999f)
        << "the run's pose, where the clip is now";
}

TEST(Animator, FarFromTheCameraAPoseIsWrittenEveryFewFrames) {
    struct Case {
        const char* Name;
        float CameraDistance;
        int PosedFramesOfEight;
    } cases[] = {{"near", 10.0f, 8}, {"middle", 45.0f, 4}, {"far", 90.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        auto* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        // The chicken stands at the origin, so moving the camera back along z makes the distance
        // between them equal CameraDistance.
        eye->GetTransform().SetPosition({0, 0, -c.CameraDistance});
        Animator* animator = nullptr;
        auto* skin = MakeChicken(&animator);
        Transform* leg = skin->GetTransform().Find("body/leg_l");
        rt.StepFrames(1);
        animator->SetInteger("State", 1);
        rt.StepSeconds(0.5f);  // running, past the crossfade
        int posed = 0;
        // Eight frames hold a whole number of cycles for a pose written each frame, every second
        // frame or every fourth. The count therefore comes out the same wherever in the cycle the
        // loop begins.
        for (int i = 0; i < 8; ++i) {
            const glm::quat before = leg->LocalRotation();
            rt.StepFrames(1);
            // The leg keeps turning during Run, so a rotation equal to the one before means that
            // no pose was written in that frame.
            posed += leg->LocalRotation() != before ? 1 : 0;
        }
        EXPECT_EQ(posed, c.PosedFramesOfEight);
        // Fewer pose writes must not slow the state machine, which stays in Run at each distance.
        EXPECT_EQ(animator->CurrentStateName(), "Run");
    }
}

TEST(Animator, AHeldEndPoseIsKeptAndComesBackAfterAPartIsTurnedByHand) {
    Runtime rt;
    Animator* animator = nullptr;
    auto* skin = MakeChicken(&animator);
    Transform* head = skin->GetTransform().Find("body/head");
    rt.StepFrames(1);
    animator->SetInteger("State", 4);  // Die: played once, then held
    // Three seconds outlast the fade and the Die clip, so the pose recorded below is the held last
    // frame.
    rt.StepSeconds(3.0f);
    ASSERT_EQ(animator->CurrentStateName(), "Die");
    const glm::quat held = head->LocalRotation();
    rt.StepFrames(3);
    EXPECT_EQ(head->LocalRotation(), held);
    // One radian is about 57 degrees, far beyond the tolerance, so the check passes only if the
    // animator notices the foreign write and puts its pose back.
    head->SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    rt.StepFrames(1);
    EXPECT_LT(std::abs(glm::dot(head->LocalRotation(), held) - 1.0f), 1e-5f) << "the held pose goes back on";
}
