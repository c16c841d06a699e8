/*
 * Checks how Event keeps its listeners: subscribing under an owner's address, raising, removing by
 * owner, and changing the list while a raise is running. The owners are mostly plain local
 * variables, since only their addresses serve as keys. Listeners record what they saw in captured
 * counters or lists.
 */
#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;

TEST(Events, RaisingWithoutListenersDoesNothingAndUnsubscribeRemovesEveryListenerOfTheOwner) {
    Event<int> event;
    event.Raise(1);
    int a = 0, b = 0;
    event.Subscribe(&a, [&](int v) { a += v; });
    event.Subscribe(&a, [&](int v) { a += 10 * v; });
    event.Subscribe(&b, [&](int v) { b += v; });
    event.Raise(2);
    event.Unsubscribe(&a);
    event.Raise(3);
    // Only the raise of 2 reached both listeners of a: 2 + 20 = 22. b heard 2 and 3.
    EXPECT_EQ(a, 22);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(event.IsSubscribed(&a));
}

TEST(Events, ChangesDuringARaiseTakeEffectAsDocumented) {
    Event<> event;
    std::vector<std::string> calls;
    int first = 0, second = 0, late = 0;
    event.Subscribe(&first, [&] {
        calls.push_back("first");
        event.Unsubscribe(&second);
        // Without the check, each raise would add one more "late" listener.
        if (!event.IsSubscribed(&late)) event.Subscribe(&late, [&] { calls.push_back("late"); });
    });
    event.Subscribe(&second, [&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed: not called; added: not yet";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Events, AListenerThatSubscribesManyOthersCanStillUseItsOwnCaptures) {
    // Growing the listener list while a listener runs must not move the running one. The
    // listener is two pointers, small enough to live inside its std::function.
    struct State {
        Event<> Changed;
        std::vector<int> Owners = std::vector<int>(64);
        int Seen = 0;
    };
    State state;
    State* s = &state;
    int marker = 42;
    int* m = &marker;
    state.Changed.Subscribe(s, [s, m] {
        for (int& o : s->Owners) s->Changed.Subscribe(&o, [] {});
        // Read after 64 subscriptions have grown the list: if that had moved the running listener,
        // its captured m would no longer be valid here.
        s->Seen = *m;
    });
    state.Changed.Raise();
    EXPECT_EQ(state.Seen, 42);
    // The first listener plus 64. An owner may subscribe repeatedly, so the next raise adds 64
    // again.
    EXPECT_EQ(state.Changed.ListenerCount(), 65u);
    state.Changed.Raise();
    EXPECT_EQ(state.Changed.ListenerCount(), 129u) << "the second raise calls the first listener once more";
}

TEST(Events, ASubscriptionUnsubscribesWhenItGoesAway) {
    Event<int> event;
    int total = 0;
    {
        engine::Subscription<int> subscription(event, [&](int v) { total += v; });
        event.Raise(1);
    }
    // Raised after the scope has ended, so it must not add to the total.
    event.Raise(1);
    EXPECT_EQ(total, 1);
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace
