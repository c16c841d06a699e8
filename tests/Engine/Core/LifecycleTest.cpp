/*
 * Steps a Runtime by hand and compares the callbacks that Recorder components write to a Journal
 * with the expected sequence. An entry is the recorder's label and the callback, such as
 * "A:Awake". The tests clear the journal between phases, so a comparison covers just the calls
 * since then. Some callbacks come at once, such as Awake on a live object, while Start, the
 * updates and the end of a destroyed object need a Step, so where the steps stand decides what
 * each check sees.
 */
#include "Recorder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using coretest::Journal;
using coretest::Recorder;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using engine::Time;

constexpr float kFixedFrame = 0.02f;  // one fixed step per frame

TEST(Lifecycle, CallsComeInTheDocumentedOrderFromCreationToDestruction) {
    Journal j;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    GameObject* object = GameObject::Create("Thing");
    object->AddComponent<Recorder>(&j, "A");
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable"})) << "a component added to a live active object wakes at once";

    j.clear();
    // Start comes in the first step after the waking, ahead of that frame's fixed update.
    rt.Step(kFixedFrame);
    EXPECT_EQ(j, (Journal{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));

    j.clear();
    GameObject::Destroy(object);
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    // The doomed object still gets its whole frame; OnDisable and OnDestroy follow after
    // LateUpdate.
    rt.Step(kFixedFrame);
    EXPECT_EQ(j, (Journal{"A:FixedUpdate", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
}

TEST(Lifecycle, FixedUpdateRunsFiftyTimesPerSecondOfScaledTime) {
    struct Case {
        float TimeScale;
        float Seconds;
        float Frame;
        int Expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f / 60.0f, 50},  // more frames than steps
        {1.0f, 1.0f, 1.0f / 30.0f, 50},  // fewer frames than steps
        {0.5f, 2.0f, 1.0f / 60.0f, 50},  // slowed time
        {0.0f, 1.0f, 1.0f / 60.0f, 0},   // paused time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.TimeScale) + " frame " + std::to_string(c.Frame));
        Journal j;
        Runtime rt;
        auto* recorder = GameObject::Create("Thing")->AddComponent<Recorder>(&j, "A");
        recorder->JournalFixed = false;
        // A step of no length gets Start out of the way without advancing time, so the counting
        // starts from zero.
        rt.Step(0.0f);  // Start
        Time::SetTimeScale(c.TimeScale);
        int updates = 0;
        recorder->OnUpdate = [&] { ++updates; };
        rt.StepSeconds(c.Seconds, c.Frame);
        // Two seconds at scale 0.5 are one scaled second, or 1 / 0.02 = 50 steps. The tolerance of
        // 1 allows for rounding in the summed frame times.
        EXPECT_NEAR(recorder->FixedUpdates, c.Expected, 1);
        // Not scaled: one second at 1/60 gives 60 updates even when time is paused, and the
        // two-second case gives 120.
        EXPECT_EQ(updates, static_cast<int>(std::lround(c.Seconds / c.Frame))) << "Update runs every frame";
        // The scale is set through a static call, so it is put back before the next case.
        Time::SetTimeScale(1.0f);
    }
}

TEST(Lifecycle, ObjectsCreatedAndDestroyedDuringAFrame) {
    Journal j;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    auto* first = GameObject::Create("First")->AddComponent<Recorder>(&j, "A");
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>(&j, "V");
    rt.Step(kFixedFrame);

    // The raw pointer dangles once the victim is gone, while the Ref then tests false.
    Ref<GameObject> victimRef(victim);
    bool done = false;
    first->OnUpdate = [&] {
        // The hook runs in later frames too; without the flag it would create another "Born" and
        // destroy the victim through a dangling pointer.
        if (done) return;
        done = true;
        GameObject::Create("Born")->AddComponent<Recorder>(&j, "B");
        GameObject::Destroy(victim);
    };
    j.clear();
    rt.Step(kFixedFrame);
    // "Born" wakes in the middle of A's Update but gets no Update or LateUpdate in this frame. Its
    // Start opens the next one.
    EXPECT_EQ(j, (Journal{"A:FixedUpdate", "V:FixedUpdate", "A:Update", "B:Awake", "B:OnEnable", "V:Update",
                          "A:LateUpdate", "V:LateUpdate", "V:OnDisable", "V:OnDestroy"}))
        << "the newcomer waits for the next frame; the victim finishes its frame";
    EXPECT_FALSE(victimRef);

    j.clear();
    rt.Step(kFixedFrame);
    EXPECT_EQ(j, (Journal{"B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate",
                          "B:LateUpdate"}));
}

struct Blinker : engine::Component {
    int Blinks = 0;
    // Never ends by itself, so a count that stands still shows the routine was stopped from
    // outside.
    engine::Routine IE_Blink() {
        while (true) {
            co_await engine::WaitForSeconds(0.1f);
            ++Blinks;
        }
    }
};

TEST(Lifecycle, DeactivatingDisablesAtOnceStopsRoutinesAndReactivatingDoesNotWakeAgain) {
    Journal j;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>(&j, "C");
    auto* blinker = child->AddComponent<Blinker>();
    blinker->StartCoroutine(blinker->IE_Blink());
    rt.StepSeconds(0.25f, kFixedFrame);
    const int blinks = blinker->Blinks;
    // The waits end near 0.1 s and 0.2 s, so 0.25 s is enough for two blinks.
    EXPECT_GE(blinks, 2);

    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"C:OnDisable"})) << "a child follows its parent at once";
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Long enough for about five more blinks if the routine were still running.
    rt.StepSeconds(0.5f, kFixedFrame);
    EXPECT_EQ(j, (Journal{"C:OnDisable"})) << "no frame calls while inactive";

    parent->SetActive(true);
    rt.StepSeconds(0.5f, kFixedFrame);
    // The journal was not cleared after the deactivation, so entry 0 is still "C:OnDisable" and
    // the re-enabling is entry 1.
    EXPECT_EQ(j[1], "C:OnEnable");
    EXPECT_EQ(std::count(j.begin(), j.end(), "C:Awake"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "C:Start"), 0);
    EXPECT_EQ(blinker->Blinks, blinks) << "the routine stopped with the deactivation and stays stopped";
}

TEST(Lifecycle, ComponentOnAnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
    Journal j;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    GameObject* object = GameObject::Create("Sleeper");
    // Deactivated before the component is added, as adding it to an active object would wake it at
    // once.
    object->SetActive(false);
    object->AddComponent<Recorder>(&j, "S");
    rt.Step(kFixedFrame);
    EXPECT_TRUE(j.empty());
    object->SetActive(true);
    // No step lies between: SetActive itself makes both calls.
    EXPECT_EQ(j, (Journal{"S:Awake", "S:OnEnable"}));
}

TEST(Lifecycle, DestroyingAParentTakesItsChildrenAtTheEndOfTheFrame) {
    Journal j;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>(&j, "P");
    GameObject::Create("Child", parent)->AddComponent<Recorder>(&j, "C");
    rt.Step(kFixedFrame);
    Ref<GameObject> child(parent->FindChild("Child"));
    j.clear();
    GameObject::Destroy(parent);
    // Destroy has only marked the parent so far; the child goes with it in the step below.
    EXPECT_TRUE(child);
    rt.Step(kFixedFrame);
    EXPECT_FALSE(child);
    // Both must be destroyed, but their order is left open.
    for (const char* name : {"P:OnDestroy", "C:OnDestroy"}) {
        EXPECT_NE(std::find(j.begin(), j.end(), name), j.end()) << name;
    }
}

// Notes in Awake what was already in place, which tells whether waking came before or after the
// builder finished. The starting -1 separates an Awake that never ran from one that ran too early
// and saw the default speed of 0.
struct Configured : engine::Component {
    int Speed = 0;
    int SpeedSeenInAwake = -1;
    bool ChildSeenInAwake = false;
    void Awake() override {
        SpeedSeenInAwake = Speed;
        ChildSeenInAwake = GetGameObject()->FindChild("Wheel") != nullptr;
    }
};

TEST(Lifecycle, TemplatesAwakenOnlyAfterTheirWholeBuild) {
    Runtime rt;
    engine::Templates::Register("CoreTest_Cart", [](GameObject& root) {
        auto* c = root.AddComponent<Configured>();
        EXPECT_FALSE(c->IsAwake()) << "no Awake inside the builder";
        GameObject::Create("Wheel", &root);
        c->Speed = 7;  // set after the child exists, as an editor would
    });
    GameObject* cart = engine::Templates::Instantiate("CoreTest_Cart");
    ASSERT_NE(cart, nullptr);
    auto* c = cart->GetComponent<Configured>();
    EXPECT_TRUE(c->IsAwake());
    // The speed is the builder's last action, so 7 here proves that Awake waited for the builder
    // to return.
    EXPECT_EQ(c->SpeedSeenInAwake, 7);
    EXPECT_TRUE(c->ChildSeenInAwake);
}

// Tears a later part of its own template down at once while the template is being woken.
struct Trapdoor : engine::Component {
    void Awake() override {
        // The lookup goes through the parent because "Late" is a sibling, and DestroyNow removes
        // it immediately instead of at the end of the frame.
        if (GameObject* late = GetGameObject()->Parent()->FindChild("Late")) late->DestroyNow();
    }
};

TEST(Lifecycle, WakingATemplateSkipsThePartsACallbackDestroysAtOnceAndWakesTheRest) {
    Journal j;  // outlives the runtime, whose teardown still reports
    Runtime rt;
    engine::Templates::Register("CoreTest_Trapdoor", [&j](GameObject& root) {
        root.AddComponent<Recorder>(&j, "Root");
        // The order of creation matters: the lever wakes before "Late" has its turn, and "Last"
        // comes after the gap to show that the pass continues.
        GameObject::Create("Lever", &root)->AddComponent<Trapdoor>();
        GameObject* late = GameObject::Create("Late", &root);
        late->AddComponent<Recorder>(&j, "Late");
        GameObject::Create("Below", late)->AddComponent<Recorder>(&j, "Below");
        GameObject::Create("Last", &root)->AddComponent<Recorder>(&j, "Last");
    });
    GameObject* root = engine::Templates::Instantiate("CoreTest_Trapdoor");
    ASSERT_NE(root, nullptr);
    // The comparison is exact, so it also shows that parts destroyed before waking report no
    // OnDisable or OnDestroy.
    EXPECT_EQ(j, (Journal{"Root:Awake", "Root:OnEnable", "Last:Awake", "Last:OnEnable"}))
        << "the destroyed part and its child never wake, and the pass goes on past them";
    EXPECT_EQ(root->FindChild("Late"), nullptr);
    ASSERT_NE(root->FindChild("Last"), nullptr);

    j.clear();
    // The destroyed part must not turn up in the later Start calls either.
    rt.Step(kFixedFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Last:Start"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Late:Start"), 0);
}

}  // namespace
