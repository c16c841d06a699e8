// The console's own commands refuse what they cannot do: a wait that is negative, infinite
// or absurd (which would never return), a number that is not one, words left over. Each
// fails the script with a message, and the next line runs at once.
#include <gtest/gtest.h>

#include <sstream>

#include "Engine/Console/Console.h"
#include "Engine/Console/ConsoleArgs.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace engine::test {
namespace {

TEST(ConsoleArgs, OnlyFiniteNumbersWrittenInFullAreNumbers) {
    EXPECT_EQ(console::ParseFinite("2.5"), 2.5);
    EXPECT_EQ(console::ParseFinite("-1"), -1.0);
    EXPECT_EQ(console::ParseFinite("1e3"), 1000.0);
    for (const char* bad : {"", "abc", "1x", " 1", "inf", "-inf", "nan", "1e999", "0x10"}) {
        EXPECT_FALSE(console::ParseFinite(bad)) << bad;
    }
}

TEST(ConsoleCommands, BadWaitsAndLeftoverWordsFailTheLineAndTheScriptGoesOn) {
    Runtime runtime;
    const char* bad[] = {
        "wait -1",   "wait inf",   "wait nan",    "wait 1e300", "wait 99999",    "wait two",       "wait 1 2",
        "frames -5", "frames 1.5", "frames 1e12", "frames inf", "frames 3 more", "key space left", "quit now",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        Console console;
        std::ostringstream out;
        console.SetOutput(&out);
        LogCapture log;
        console.AddLine(line);
        console.AddLine("echo next");
        console.Tick();
        EXPECT_EQ(console.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Console line 1"));
        EXPECT_FALSE(console.QuitRequested());
        // Nothing waits: the next line already ran in the same tick.
        EXPECT_EQ(out.str(), "next\n");
        EXPECT_TRUE(console.Finished());
    }
}

TEST(ConsoleCommands, GoodWaitsStillWaitInSimulatedTime) {
    Runtime runtime;
    Console console;
    std::ostringstream out;
    console.SetOutput(&out);
    console.AddLine("wait 0.5");
    console.AddLine("frames 3");
    console.AddLine("echo done");
    int frames = 0;
    while (!console.Finished() && frames < 200) {
        console.Tick();
        runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(console.ErrorCount(), 0);
    EXPECT_EQ(out.str(), "done\n");
    EXPECT_GE(frames, 30 + 3);
    EXPECT_LT(frames, 40);
}

}  // namespace
}  // namespace engine::test
