// engine::Function stands in for std::function in events and delayed calls: it must behave
// the same (empty, copies, moves, what it holds let go of) whether the callable fits inside it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Function.h"

namespace {

TEST(Function, EmptyCallablesMakeAnEmptyFunctionAndCallingOneThrows) {
    engine::Function<void()> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none(), std::bad_function_call);
    // An empty std::function (a button made without a handler) stays empty when wrapped.
    std::function<void()> emptyStd;
    engine::Function<void()> wrapped = emptyStd;
    EXPECT_FALSE(wrapped);
    void (*nullPointer)() = nullptr;
    EXPECT_FALSE(engine::Function<void()>(nullPointer));
}

TEST(Function, SmallAndLargeCallablesCopyMoveAndLetGoOfWhatTheyHold) {
    struct Case {
        const char* Name;
        size_t Padding;
    };
    // One fits inside the function, the other goes to the heap.
    for (const Case c : {Case{"small", 0}, Case{"large", 256}}) {
        SCOPED_TRACE(c.Name);
        auto held = std::make_shared<int>(1);
        std::weak_ptr<int> watch = held;
        std::string padding(c.Padding, 'x');
        {
            engine::Function<int(int)> f = [held, padding](int n) {
                return *held + n + static_cast<int>(padding.size());
            };
            held.reset();
            engine::Function<int(int)> copy = f;
            EXPECT_EQ(copy(2), 3 + static_cast<int>(c.Padding));
            engine::Function<int(int)> moved = std::move(f);
            EXPECT_FALSE(f);
            EXPECT_EQ(moved(1), 2 + static_cast<int>(c.Padding));
            copy = nullptr;
            EXPECT_FALSE(watch.expired()) << "the moved-to function still holds it";
            moved = copy;
            EXPECT_TRUE(watch.expired()) << "assigning over the last holder lets it go";
        }
    }
}

TEST(Function, ArgumentsPassedByReferenceReachTheCallableUncopied) {
    engine::Function<void(const std::string&, std::string&)> f = [](const std::string& in, std::string& out) {
        out = in;
    };
    const std::string in = "a unit id longer than fifteen characters";
    std::string out;
    f(in, out);
    EXPECT_EQ(out, in);
    // A callable that answers may stand where no answer is wanted (a listener returning a flag).
    int calls = 0;
    engine::Function<void()> answering = [&calls] { return ++calls > 0; };
    answering();
    EXPECT_EQ(calls, 1);
}

}  // namespace
