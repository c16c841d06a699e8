/*
 * Drives coroutines and delayed calls through the frame loop and checks when they resume, on which
 * clock and in what order, and that stopped ones release their frames. Host supplies the routines,
 * which write what happens to its Log; the tests start them, step the Runtime in fixed frames and
 * compare the entries. Starting a routine runs it at once up to its first wait, and the rest
 * happens only while frames are stepped. Routines and invokes belong to the host that started them
 * and end when it is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Runtime;
using engine::Time;

// At 0.02 s a frame, a 0.5 s wait spans about 25 frames. The timed checks stop clearly before or
// after a due time, so rounding in the summed frames does not decide them.
constexpr float kFrame = 0.02f;

// Counts live routine frames, so a test can tell that a stopped routine was freed.
struct FrameGuard {
    explicit FrameGuard(int& live) : Live(live) { ++Live; }
    // A guard declared in a routine lives in the coroutine frame, so this runs both when the body
    // ends and when a suspended routine is destroyed. The counter is held by reference and must
    // outlive the routine.
    ~FrameGuard() { --Live; }
    int& Live;
};

struct Host : engine::Component {
    std::vector<std::string> Log;
    int LiveFrames = 0;
    RoutineHandle Self;

    Routine WaitScaled(float s) {
        FrameGuard guard(LiveFrames);
        co_await engine::WaitForSeconds(s);
        Log.push_back("scaled");
    }
    Routine Guarded(int& live, bool& resumed) {
        FrameGuard guard(live);
        co_await engine::WaitForSeconds(0.5f);
        resumed = true;
    }
    Routine WaitReal(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        Log.push_back("real");
    }
    Routine Inner() {
        Log.push_back("inner begins");
        co_await engine::WaitForSeconds(0.5f);
        Log.push_back("inner ends");
    }
    Routine Outer() {
        Log.push_back("outer begins");
        co_await Inner();
        Log.push_back("outer resumes at " + std::to_string(Time::FrameCount()));
        co_await Inner();
        Log.push_back("outer ends");
    }
    Routine StopsItself() {
        FrameGuard guard(LiveFrames);
        // StartCoroutine runs the body up to this wait before it returns the handle, so the wait
        // gives the test time to store it in Self.
        co_await engine::NextFrame();
        // Stopping the routine that is running does not cut it short: the body goes on to its next
        // wait and is not resumed from there.
        StopCoroutine(Self);
        Log.push_back("after stop");
        co_await engine::NextFrame();
        Log.push_back("never");
    }
    Routine FrameByFrame() {
        for (int i = 0; i < 3; ++i) {
            Log.push_back("frame " + std::to_string(Time::FrameCount()));
            co_await engine::NextFrame();
        }
    }
    // The flag is read through a reference on later frames, so the caller's variable must live as
    // long as the routine waits.
    Routine Until(const bool& flag) {
        engine::WaitUntil raised([&flag] { return flag; });
        co_await raised;
        Log.push_back("until at " + std::to_string(Time::FrameCount()));
    }
};

// Members are initialised in the order declared, so the Runtime exists before the host is created.
struct Fixture {
    Runtime Rt;
    Host* H = GameObject::Create("Host")->AddComponent<Host>();
};

TEST(Routines, ScaledWaitsHoldUnderTimeScaleZeroWhileRealtimeWaitsRun) {
    Fixture f;
    f.H->StartCoroutine(f.H->WaitScaled(1.0f));
    f.H->StartCoroutine(f.H->WaitReal(1.0f));
    Time::SetTimeScale(0.0f);
    f.Rt.StepSeconds(3.0f, kFrame);
    EXPECT_EQ(f.H->Log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    // The wait is for 1 s of scaled time: the 3 s at scale zero added nothing, 0.9 s is still
    // short, and the next 0.15 s brings the sum to 1.05 s.
    f.Rt.StepSeconds(0.9f, kFrame);
    EXPECT_EQ(f.H->Log.size(), 1u) << "scaled time only counts while the scale is above zero";
    f.Rt.StepSeconds(0.15f, kFrame);
    EXPECT_EQ(f.H->Log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, NextFrameResumesOncePerFrame) {
    Fixture f;
    // This step brings the frame count to 1. The routine logs "frame 1" as it starts and the next
    // two steps log 2 and 3; the remaining steps show that it has ended.
    f.Rt.Step(kFrame);
    f.H->StartCoroutine(f.H->FrameByFrame());
    f.Rt.StepFrames(5, kFrame);
    EXPECT_EQ(f.H->Log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST(Routines, WaitUntilResumesInTheFrameTheConditionHolds) {
    Fixture f;
    bool flag = false;
    f.H->StartCoroutine(f.H->Until(flag));
    f.Rt.StepFrames(3, kFrame);
    EXPECT_TRUE(f.H->Log.empty());
    flag = true;
    f.Rt.Step(kFrame);
    EXPECT_EQ(f.H->Log, (std::vector<std::string>{"until at 4"}));
}

TEST(Routines, NestedRoutinesRunToTheEndBeforeTheirCallerContinues) {
    Fixture f;
    f.H->StartCoroutine(f.H->Outer());
    EXPECT_EQ(f.H->Log, (std::vector<std::string>{"outer begins", "inner begins"}))
        << "runs at once up to a wait";
    f.Rt.StepSeconds(0.5f, kFrame);
    f.Rt.Step(kFrame);
    ASSERT_GE(f.H->Log.size(), 4u);
    EXPECT_EQ(f.H->Log[2], "inner ends");
    // A prefix test: rfind from position 0 matches only at the start, leaving the exact frame
    // number open.
    EXPECT_EQ(f.H->Log[3].rfind("outer resumes at ", 0), 0u);
    f.Rt.StepSeconds(0.6f, kFrame);
    EXPECT_EQ(f.H->Log.back(), "outer ends");
}

TEST(Routines, ARoutineStoppingItselfFinishesItsStepThenIsFreed) {
    Fixture f;
    f.H->Self = f.H->StartCoroutine(f.H->StopsItself());
    EXPECT_EQ(f.H->LiveFrames, 1);
    f.Rt.StepFrames(4, kFrame);
    EXPECT_EQ(f.H->Log, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(f.H->IsCoroutineRunning(f.H->Self));
    EXPECT_EQ(f.H->LiveFrames, 0) << "the routine's frame must be released";
}

TEST(Routines, DestroyingOrDeactivatingTheOwnerStopsAndFreesItsRoutines) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Runtime rt;
        GameObject* object = GameObject::Create("Host");
        auto* host = object->AddComponent<Host>();
        int live = 0;  // outside the host, which may go away
        bool resumed = false;
        const auto handle = host->StartCoroutine(host->Guarded(live, resumed));
        EXPECT_EQ(live, 1);
        if (destroy) {
            GameObject::Destroy(object);
        } else {
            object->SetActive(false);
            EXPECT_EQ(live, 0) << "stopped at the moment of deactivation";
            // Switching the object on again must not revive the routine; the second stepped below
            // is well past its 0.5 s wait and would show it.
            object->SetActive(true);
        }
        rt.StepSeconds(1.0f, kFrame);
        // The scheduler is asked rather than the host, which is already gone in the destroy case.
        EXPECT_FALSE(rt.GetScheduler().IsRunning(handle));
        EXPECT_EQ(rt.GetScheduler().RunningCount(), 0u);
        EXPECT_EQ(live, 0);
        EXPECT_FALSE(resumed);
    }
}

TEST(DelayedCalls, InvokeAndDelayedCallFireOnceOnTheirClock) {
    Fixture f;
    std::vector<std::string> fired;
    f.H->Invoke([&] { fired.push_back("scaled"); }, 0.5f);
    f.H->Invoke([&] { fired.push_back("unscaled"); }, 0.5f, true);
    f.Rt.GetScheduler().DelayedCall(0.3f, [&] { fired.push_back("ownerless"); });
    Time::SetTimeScale(0.0f);
    f.Rt.StepSeconds(1.0f, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    Time::SetTimeScale(1.0f);
    f.Rt.StepSeconds(1.0f, kFrame);
    // The call made on the scheduler has no owner but runs on scaled time as well, so it too
    // waited out scale zero. With the scale back at 1 it fires at 0.3 s, ahead of the host's 0.5 s
    // call.
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "ownerless", "scaled"}));
    f.Rt.StepSeconds(1.0f, kFrame);
    EXPECT_EQ(fired.size(), 3u) << "each fires once";
}

TEST(DelayedCalls, EachFiresAtItsOwnTimeWhateverTheOrderTheyWereStarted) {
    Fixture f;
    std::vector<std::string> fired;
    auto at = [&](const char* name) { return [&fired, name] { fired.push_back(name); }; };
    f.H->Invoke(at("1.0 s"), 1.0f);
    f.Rt.Step(kFrame);
    f.H->Invoke(at("0.1 s"), 0.1f);  // started later, due long before the first
    f.Rt.Step(kFrame);
    f.H->Invoke(at("0.5 s"), 0.5f);
    // The clock now reads about 0.24 s. The calls are due at 0.12 s, 0.54 s and 1.0 s, so only the
    // one started second has fired.
    f.Rt.StepSeconds(0.2f, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"0.1 s"}));
    f.Rt.StepSeconds(1.0f, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"0.1 s", "0.5 s", "1.0 s"}));
}

TEST(DelayedCalls, ManyCallsStartedOutOfOrderFireByDueTimeAndTiesInTheOrderStarted) {
    // Calls started over several frames, most due before ones already waiting, several due
    // at the same moment: the merge of new waits into old ones must keep both orders.
    Fixture f;
    std::vector<int> fired;
    struct Call {
        int Id;
        double Due;
    };
    std::vector<Call> started;
    int next = 0;
    for (int frame = 0; frame < 8; ++frame) {
        // In frame 0 the delays come out as 0.1, 0.4, 0.7, 0.1 and 0.4 s, so ids 0 and 3 tie, and
        // so do 1 and 4.
        for (int k = 0; k < 5; ++k) {
            // Equal delays within a frame tie; the frame's own offset keeps frames from tying.
            const float delay =
                static_cast<float>(((frame * 7 + k * 3) % 9) + 1) * 0.1f + static_cast<float>(frame) * 0.003f;
            const int id = next++;
            started.push_back({id, Time::TimeSinceStart() + delay});
            f.H->Invoke([&fired, id] { fired.push_back(id); }, delay);
        }
        f.Rt.Step(kFrame);
    }
    // The longest delay is below 1 s, so two seconds are enough for every call to fire.
    f.Rt.StepSeconds(2.0f, kFrame);
    // The expected order is worked out apart from the scheduler: due times within 1e-9 s count as
    // equal, and a stable sort leaves those in the order started.
    std::stable_sort(started.begin(), started.end(),
                     [](const Call& a, const Call& b) { return a.Due < b.Due - 1e-9; });
    std::vector<int> expected;
    for (const Call& c : started) expected.push_back(c.Id);
    ASSERT_EQ(fired.size(), expected.size());
    EXPECT_EQ(fired, expected);
}

TEST(DelayedCalls, AnInvokeDiesWithItsObjectAndTimedDestroyWaitsForItsTime) {
    Runtime rt;
    GameObject* object = GameObject::Create("Doomed");
    auto* host = object->AddComponent<Host>();
    bool fired = false;
    host->Invoke([&] { fired = true; }, 0.5f);
    object->SetActive(false);
    object->SetActive(true);
    rt.StepSeconds(1.0f, kFrame);
    EXPECT_FALSE(fired) << "deactivation cancels pending invokes";

    engine::Ref<GameObject> ref(object);
    // The delay counts from this call: the object is still there after 0.4 s and gone by 0.6 s.
    GameObject::Destroy(object, 0.5f);
    rt.StepSeconds(0.4f, kFrame);
    EXPECT_TRUE(ref);
    rt.StepSeconds(0.2f, kFrame);
    EXPECT_FALSE(ref);
}

}  // namespace
