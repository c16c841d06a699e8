// The console's generic verbs over the whole dump: expect, waituntil with its time-out, and
// repeat; each success and each refusal with its message. Plus a pointer-event area tapped
// by its handler name, as buttons are.
#include <sstream>

#include "../UI/UIFixture.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/PointerEventArea.h"

namespace engine::test {
namespace {

// Gives the verbs something predictable to act on: a dump section "probe" with a text, a counter
// and a nested number, and a command "bump" that raises the counter. The text depends only on the
// frame count, so a test chooses when it changes by setting _flipAt.
class ConsoleVerbsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        _console.SetOutput(&_out);
        // A section whose value flips to "over" at frame 30, and a counter "repeat" can drive.
        Console::AddDumpSection("probe", [this] {
            return nlohmann::json{{"state", Time::FrameCount() >= _flipAt ? "over" : "running"},
                                  {"count", _count},
                                  {"nested", {{"ratio", 0.25}}}};
        });
        Console::Register("bump", "bump", [this](const Console::Args&) {
            ++_count;
            // The result spans a frame, so repeated bumps are spread over frames instead of all
            // running in one tick.
            return CommandResult::Frames(1);
        });
    }
    // Dump sections are registered statically and the one from SetUp holds this, so it is replaced
    // by one that captures nothing before the fixture is gone.
    void TearDown() override {
        Console::AddDumpSection("probe", [] { return nlohmann::json(); });
    }

    /// Runs the line to its end; the simulated seconds it took.
    double Run(const std::string& line) {
        // Lines queued earlier with AddLine run too, ahead of this one.
        _console.AddLine(line);
        const double start = Time::UnscaledTime();
        // The bound, about 333 simulated seconds, keeps a script that never finishes from hanging
        // the test.
        for (int frame = 0; frame < 20000; ++frame) {
            // The tick comes before the step, so a line that completes at once takes 0 s.
            _console.Tick();
            if (_console.Finished()) break;
            _rt.Step(1.0f / 60.0f);
        }
        return Time::UnscaledTime() - start;
    }

    Console _console;
    std::ostringstream _out;
    // Far beyond any frame these tests reach, so the state stays "running" until a test lowers it.
    int64_t _flipAt = 1 << 30;
    int _count = 0;
};

TEST_F(ConsoleVerbsTest, EachVerbSucceedsOrFailsSayingWhy) {
    struct Case {
        // One console serves all the cases, so each compares the error count with the one before
        // its line. Error is a part of the expected message, not the whole of it.
        const char* Line;
        const char* Error;  // null: the line succeeds
    } cases[] = {
        {"expect /probe/state running", nullptr},
        {"expect /probe/nested/ratio 0.25", nullptr},
        {"expect /probe/state over", "\"over\" wanted, \"running\" found"},
        {"expect /state running", "nothing found (did you mean /probe/state?)"},
        {"expect /probe/missing 1", "nothing found"},
        {"expect probe/state running", "is not a JSON pointer"},
        {"expect /probe/state", "usage: expect"},
        {"waituntil /probe/state running", nullptr},
        {"waituntil /probe/state over 0.5", "\"over\" not seen within 0.5 s"},
        {"waituntil /probe/state over -1", "is not a time-out"},
        {"waituntil /probe/state over soon", "is not a time-out"},
        {"waituntil /probe/state", "usage: waituntil"},
        {"repeat 0 bump", "usage: repeat N COMMAND"},
        {"repeat many bump", "usage: repeat N COMMAND"},
        {"repeat 3", "usage: repeat N COMMAND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // A fresh capture for each case, so a message from an earlier line cannot satisfy a later
        // one.
        LogCapture log;
        const int errors = _console.ErrorCount();
        Run(c.Line);
        if (c.Error) {
            EXPECT_EQ(_console.ErrorCount(), errors + 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        } else {
            EXPECT_EQ(_console.ErrorCount(), errors);
        }
    }
}

TEST_F(ConsoleVerbsTest, WaitUntilReturnsOnTheFrameTheValueAppears) {
    // Thirty frames are 0.5 s, well inside the 5 s time-out; the tolerance of 1.5 frames accepts
    // 0.475 to 0.525 s.
    _flipAt = Time::FrameCount() + 30;
    const double took = Run("waituntil /probe/state over 5");
    EXPECT_EQ(_console.ErrorCount(), 0);
    EXPECT_NEAR(took, 30.0 / 60.0, 1.5 / 60.0);
    EXPECT_GE(Time::FrameCount(), _flipAt);
}

TEST_F(ConsoleVerbsTest, RepeatRunsTheCommandInTurnAndKeepsTheScriptsLineNumbers) {
    // These lines only queue; Run below adds a fourth and works through them all. The expect line
    // passes only if all four bumps are done before it starts.
    _console.AddLine("repeat 4 bump");
    _console.AddLine("expect /probe/count 4");
    _console.AddLine("nosuchcommand");
    LogCapture log;
    Run("echo done");
    EXPECT_EQ(_count, 4);
    // Only the unknown command fails, and it is still the script's third line.
    EXPECT_EQ(_console.ErrorCount(), 1);
    // Had the repeated commands been counted as script lines, this number would be higher than 3.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Console line 3: unknown command 'nosuchcommand'"));
}

TEST_F(ConsoleVerbsTest, APointerAreaIsTappedByItsHandlerNameLikeAButton) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeFullScreen("PanelControl", canvas);
    // Takes the full-screen background out of the raycasts, leaving the pad as the target.
    panel->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* pad = MakeImage("TapToStart", panel, {0, 0}, {0, 0}, {1080, 900});
    auto* area = pad->AddComponent<PointerEventArea>();
    area->SetHandlerName("OnClickTapToStart");
    int clicks = 0;
    area->OnClick.Subscribe(this, [&](const PointerEventData&) { ++clicks; });
    _rt.StepFrames(1);

    // The handler name is found both with its panel in front and alone.
    Run("tap PanelControl/OnClickTapToStart");
    Run("tap OnClickTapToStart");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(_console.ErrorCount(), 0);

    // An inactive area is not found by name at all, so the error speaks of a missing button, not
    // of a tap that missed.
    pad->SetActive(false);
    LogCapture log;
    Run("tap PanelControl/OnClickTapToStart");
    EXPECT_EQ(_console.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no button bound to 'PanelControl/OnClickTapToStart'"));
}

}  // namespace
}  // namespace engine::test
