/*
 * Checks three separate parts of the engine core: references that turn null when their object is
 * gone, the seeded random generator, and work posted to the main thread from another thread. The
 * reference and posting tests create a Runtime first and step it, because destruction and posted
 * work take effect during a frame step. The random tests need no Runtime, but they seed the shared
 * generator before drawing, so earlier draws cannot change their result.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::GameObject;
using engine::Random;
using engine::Ref;
using engine::Runtime;

struct Marker : engine::Component {};

TEST(Refs, TurnNullWhenTheirObjectIsDestroyedAtTheEndOfTheFrame) {
    Runtime rt;
    GameObject* object = GameObject::Create("Thing");
    Ref<GameObject> objectRef(object);
    Ref<Marker> componentRef(object->AddComponent<Marker>());
    Ref<GameObject> unset;
    GameObject::Destroy(object);
    EXPECT_EQ(objectRef.Get(), object) << "still there until the frame ends";
    rt.StepFrames(1);
    EXPECT_EQ(objectRef.Get(), nullptr);
    // Only the object was passed to Destroy; its component goes with it, so a reference to the
    // component must turn null too.
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(objectRef.IsDestroyed());
    EXPECT_FALSE(unset.IsDestroyed()) << "never set is not the same as destroyed";
}

TEST(Refs, StayNullWhenNewObjectsAreMadeWhereTheirOldOnesWere) {
    Runtime rt;
    GameObject* old = GameObject::Create("Old");
    Ref<Marker> componentRef(old->AddComponent<Marker>());
    rt.StepFrames(1);
    // Taken late, as most handles are: the object lived without one until now.
    Ref<GameObject> objectRef(old);
    // Kept as a number while the object is alive, because the pointer itself may not be relied on,
    // even for a comparison, once the object is freed.
    const auto oldAddress = reinterpret_cast<std::uintptr_t>(old);
    GameObject::Destroy(old);
    rt.StepFrames(1);
    // Freed object blocks are handed to the next objects made; look for the one that took
    // the old object's place.
    GameObject* successor = nullptr;
    // Reuse of the old address is likely but not certain, so up to 16 objects are tried. If none
    // lands there, the checks under successor are skipped and the ones before them still count.
    for (int i = 0; i < 16 && !successor; ++i) {
        GameObject* made = GameObject::Create("New");
        made->AddComponent<Marker>();
        if (reinterpret_cast<std::uintptr_t>(made) == oldAddress) successor = made;
    }
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(objectRef.IsDestroyed());
    if (successor) {
        Ref<GameObject> fresh(successor);
        EXPECT_EQ(fresh.Get(), successor);
        EXPECT_FALSE(objectRef == fresh) << "the old handle must not see the newcomer";
    }
}

TEST(RandomRanges, IntegerRangesExcludeTheUpperBound) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty range (5, 5) and a reversed one (5, 4) both give back the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 4), 5);
}

TEST(RandomRanges, FloatRangesIncludeBothEnds) {
    // Seeds found by search whose draw hits an end of the range exactly.
    struct Case {
        uint64_t Seed;
        int Draw;
        float Expected;
    };
    // Draw counts from zero: seed 98263 is drawn 93 times and the last value must be exactly 5,
    // seed 7 takes 2140522 draws to reach exactly 2. The pairs hold only for the present generator
    // and its mapping to floats; a change to either calls for a new search.
    const Case cases[] = {{98263, 92, 5.0f}, {7, 2140521, 2.0f}};
    for (const Case& c : cases) {
        Random::InitState(c.Seed);
        float value = 0.0f;
        for (int i = 0; i <= c.Draw; ++i) value = Random::Range(2.0f, 5.0f);
        EXPECT_EQ(value, c.Expected) << "seed " << c.Seed;
    }
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
    }
}

TEST(RandomRanges, TheSameSeedReplaysTheSameSequence) {
    // Integer and float draws alternate, so the replay also covers how the two kinds share one
    // sequence.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
        }
        return out;
    };
    Random::InitState(99);
    const auto first = draw();
    Random::InitState(99);
    EXPECT_EQ(draw(), first);
    Random::InitState(100);
    EXPECT_NE(draw(), first);
}

TEST(MainThreadPost, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    Runtime rt;
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    int ranInFrame = -1;
    std::thread worker([&] { engine::MainThread::Post([&] { ranOn = std::this_thread::get_id(); ranInFrame = 1; }); });
    // Joining before the checks orders the worker's Post before them, so reading ranInFrame is no
    // race and the pending count has settled at 1.
    worker.join();
    EXPECT_EQ(ranInFrame, -1) << "nothing runs on the posting thread";
    EXPECT_EQ(engine::MainThread::PendingCount(), 1u);
    rt.StepFrames(1);
    EXPECT_EQ(ranInFrame, 1);
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
}

}  // namespace
