/*
 * Drives tweens by stepping a Runtime frame by frame, then compares the tweened values, the
 * handles' state and the callbacks that ran with what the elapsed time implies. Many tests animate
 * the fixture's own float through FloatTo; the others tween transforms, canvas groups and images.
 * Values change as frames are stepped, except where a call such as Kill(true) or ChangeValues is
 * expected to act at once. The number of active tweens and the time scale are reached through
 * static calls, so a test that leaves either changed has to clean up after itself.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    // The frame counts in these tests rely on a step of 1/60 s: a 0.5 s tween needs
    // StepFrames(30).
    Runtime _rt;
    float _value = 0.0f;
    // Only the end value is passed; the start comes from the getter. Both lambdas capture the
    // fixture, so a tween made here must not be stepped after the fixture is gone.
    Tween FloatTo(float end, float duration) {
        return Tween::To<float>([this] { return _value; }, [this](const float& v) { _value = v; }, end, duration);
    }
};

TEST_F(TweenTest, ReachesEndValueExactlyOnTimeForEveryEase) {
    const Ease eases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                          Ease::InBack,  Ease::OutCubic,  Ease::InOutSine, Ease::OutBounce};
    for (Ease ease : eases) {
        SCOPED_TRACE(ToString(ease));
        // Reset on each pass, because the previous ease left the value at 10 and a tween from 10
        // to 10 would prove nothing.
        _value = 2.0f;
        bool done = false;
        Tween t = FloatTo(10.0f, 0.5f).SetEase(ease).OnComplete([&] { done = true; });
        // 29 frames are about 0.483 s of 0.5 s, so completing here would be one frame early; the
        // 30th frame must land on the end exactly, even for eases that overshoot.
        _rt.StepFrames(29);
        EXPECT_FALSE(done);
        EXPECT_NE(_value, 10.0f);
        _rt.StepFrames(1);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(_value, 10.0f);
        EXPECT_FALSE(t.IsActive());  // auto-killed
    }
}

TEST_F(TweenTest, EasesShapeTheMiddleOfTheCurve) {
    struct Case {
        Ease E;
        float AtHalf;
    };
    const Case cases[] = {{Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f},
                          {Ease::InOutQuad, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::InOutSine, 0.5f}};
    // The expected values follow from the curves at t = 0.5: InQuad gives 0.5 squared = 0.25,
    // OutQuad 1 - 0.25 = 0.75, OutCubic 1 - 0.125 = 0.875.
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.E, 0.5f), c.AtHalf, 1e-5f) << ToString(c.E);
    // Back eases overshoot the ends; the bounce stays within them.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    for (float t = 0; t <= 1.0f; t += 0.05f) {
        EXPECT_GE(EaseValue(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(EaseValue(Ease::OutBounce, t), 1.0f);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartValueIsReadAfterTheDelay) {
    _value = 0.0f;
    FloatTo(1.0f, 1.0f).SetDelay(0.5f);
    _rt.StepFrames(15);
    EXPECT_EQ(_value, 0.0f);
    _value = 0.5f;  // changed during the delay: the tween starts from here
    // The first 15 frames use up the rest of the 30-frame delay and the next 30 are half of the 1
    // s tween. OutQuad gives 0.75 there, so the value is 0.5 + 0.5 * 0.75 = 0.875; a start read at
    // creation would give 0.75 instead.
    _rt.StepFrames(15 + 30);
    EXPECT_NEAR(_value, 0.5f + 0.5f * EaseValue(Ease::OutQuad, 0.5f), 1e-3f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        const char* Name;
        int Loops;
        LoopType Type;
        int Frames;  // of 1/60 s, with a duration of 1 s
        float Expected;
        bool Complete;
    };
    // The endless case runs 435 frames, or 7.25 loops: after seven loops the value is at 1 and the
    // eighth heads back, so a quarter of the way in it is 0.75.
    const Case cases[] = {
        {"restart mid second loop", 2, LoopType::Restart, 90, 0.5f, false},
        {"restart finished", 2, LoopType::Restart, 120, 1.0f, true},
        {"yoyo on its way back", 2, LoopType::Yoyo, 90, 0.5f, false},
        {"yoyo even loops end at the start", 2, LoopType::Yoyo, 120, 0.0f, true},
        {"yoyo odd loops end at the end", 3, LoopType::Yoyo, 180, 1.0f, true},
        {"yoyo forever never completes", -1, LoopType::Yoyo, 60 * 7 + 15, 0.75f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        _value = 0.0f;
        int steps = 0;
        bool complete = false;
        FloatTo(1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.Loops, c.Type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { complete = true; });
        _rt.StepFrames(c.Frames);
        EXPECT_NEAR(_value, c.Expected, 1e-3f);
        EXPECT_EQ(complete, c.Complete);
        // Integer division counts the finished loops only: 90 frames give 1 and 435 give 7.
        EXPECT_EQ(steps, c.Frames / 60);
        // Unfinished cases would otherwise keep writing _value during the next case and call back
        // into steps and complete after those locals are gone.
        Tween::KillAll();
    }
}

TEST_F(TweenTest, PausePlayKillAndComplete) {
    _value = 0.0f;
    bool done = false;
    Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    _rt.StepFrames(30);
    t.Pause();
    // Paused frames must not count: the value stays at 0.5, and 15 more frames after Play bring it
    // to 0.75, not to the end.
    _rt.StepFrames(30);
    EXPECT_NEAR(_value, 0.5f, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    _rt.StepFrames(15);
    EXPECT_NEAR(_value, 0.75f, 1e-3f);
    t.Kill();
    _rt.StepFrames(30);
    EXPECT_NEAR(_value, 0.75f, 1e-3f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());

    Tween u = FloatTo(5.0f, 1.0f).OnComplete([&] { done = true; });
    // No frame is stepped between creating and killing, so the jump to 5 and the OnComplete call
    // must both happen inside Kill(true). The flag can be reused because the plain Kill above left
    // it false.
    u.Kill(true);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(_value, 5.0f);
    // A stale handle does nothing, even after its slot is reused.
    Tween v = FloatTo(7.0f, 1.0f);
    u.Kill();
    EXPECT_TRUE(v.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatObjectsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tween::Move(&a->GetTransform(), {10, 0, 0}, 1.0f);
    Tween::Scale(&a->GetTransform(), 2.0f, 1.0f);
    Tween::Move(&b->GetTransform(), {10, 0, 0}, 1.0f);
    _rt.StepFrames(30);
    // The count covers the move and the scale of A; B's move is neither counted nor stopped.
    EXPECT_EQ(Tween::Kill(&a->GetTransform()), 2);
    const glm::vec3 stopped = a->GetTransform().Position();
    _rt.StepFrames(60);
    EXPECT_EQ(a->GetTransform().Position(), stopped);
    EXPECT_EQ(b->GetTransform().Position(), glm::vec3(10, 0, 0));

    // Anchored-position tweens count as tweens of the object's transform.
    auto* rt = a->AddComponent<RectTransform>();
    Tween::AnchorPos(rt, {100, 0}, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(&a->GetTransform()));
    // The tween was started on the RectTransform but is found through the Transform. Passing true
    // finishes it, so the position is at its end without a frame being stepped.
    EXPECT_EQ(Tween::Kill(&a->GetTransform(), true), 1);
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(100, 0));
}

TEST_F(TweenTest, DestroyedTargetStopsSafelyWithoutCallbacks) {
    GameObject* o = GameObject::Create("Fading");
    auto* group = o->AddComponent<CanvasGroup>();
    bool done = false;
    Tween t = Tween::Fade(group, 0.0f, 1.0f).OnComplete([&] { done = true; });
    // A paused tween is not being advanced, so this checks that a dead target is noticed there
    // too.
    Tween paused = Tween::Fade(group, 0.5f, 1.0f);
    paused.Pause();
    _rt.StepFrames(10);
    GameObject::Destroy(o);
    // With the 10 frames before, this passes the 60 that the fade needs, so done staying false is
    // not merely a matter of too little time.
    _rt.StepFrames(70);  // reading or writing the dead group here would be a use after free
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(paused.IsActive());
    paused.Kill(true);  // completing a tween of a dead target writes nothing
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    _value = 0.0f;
    float scaled = 0.0f;
    bool called = false;
    // The true passed here, and the last argument of DelayedCall below, select unscaled time; the
    // Float tween between them has neither and must stand still.
    FloatTo(1.0f, 0.5f).SetUpdate(true);
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tween::DelayedCall(0.25f, [&] { called = true; }, true);
    Time::SetTimeScale(0.0f);
    _rt.StepFrames(30);
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(_value, 1.0f);
    EXPECT_TRUE(called);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, ChangeValuesRewindsAndReplaysAKeptTween) {
    GameObject* o = GameObject::Create("Panel");
    auto* group = o->AddComponent<CanvasGroup>();
    int completions = 0;
    // Without SetAutoKill(false) the tween would be gone after its first completion and the handle
    // could not replay it.
    Tween t = Tween::Fade(group, 1.0f, 0.25f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    _rt.StepFrames(15);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    // Takes effect at once: alpha is back at the new start before any frame runs, and the replay
    // needs no Play call.
    t.ChangeValues(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    _rt.StepFrames(15);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(completions, 2);
    // Restart goes back to the start set by ChangeValues, which is 1.
    t.Restart();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    // Must exist before the mismatched call, so that the error is logged while the capture is in
    // place.
    LogCapture log;
    t.ChangeValues(glm::vec3(1), glm::vec3(0));  // a float tween cannot take vectors
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ChangeValues"));
}

TEST_F(TweenTest, TweensTargetUiValues) {
    GameObject* o = GameObject::Create("Icon");
    auto* img = o->AddComponent<Image>();
    img->SetType(ImageType::Filled);
    img->SetFillAmount(0.0f);
    // Linear, because this value is also checked halfway; the colour and rotation are only checked
    // at the end, where the ease makes no difference.
    Tween::FillAmount(img, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Color(img, {0, 0, 0, 1}, 0.5f);
    Tween::LocalRotate(&o->GetTransform(), {0, 0, 90}, 0.5f);
    _rt.StepFrames(15);
    EXPECT_NEAR(img->FillAmount(), 0.5f, 1e-3f);
    _rt.StepFrames(15);
    EXPECT_EQ(img->Color(), glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    _value = 0.0f;
    std::vector<int> order;
    Tween second;
    // The callback captures both handles by reference. It runs during StepFrames, when first has
    // already been assigned, so the Kill inside acts on this very tween.
    Tween first = FloatTo(1.0f, 0.1f).OnComplete([&] {
        order.push_back(1);
        first.Kill();  // killing itself inside its own callback
        second = Tween::DelayedCall(0.1f, [&] { order.push_back(2); });
    });
    // Each 0.1 s stage takes about 6 frames, so 20 leave room for the tween and then the delayed
    // call it creates.
    _rt.StepFrames(20);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
