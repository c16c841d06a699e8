// The console's touch commands drive the real input path, a frame at a time like a finger:
// tap by Panel/Handler, by screen point (top-left origin) and by object path; refusals
// that say why; press, release and drag for pointer areas.
#include "../UI/UIFixture.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/UI.h"

#include <sstream>

namespace engine::test {
namespace {

class ConsoleTouchTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        _console.SetOutput(&_out);
        canvas = MakeCanvas();
        panel = MakeFullScreen("PanelMain", canvas);
        panel->GetComponent<Image>()->SetRaycastTarget(false);
        play = AddButton("ButtonPlay", panel, {300, 400}, "OnClickQuickPlay", &plays);
    }
    Button* AddButton(const char* name, GameObject* parent, glm::vec2 at, const char* handler, int* counter) {
        GameObject* o = MakeImage(name, parent, {0, 0}, at - glm::vec2(100, 50), {200, 100});
        auto* b = o->AddComponent<Button>();
        b->Bind(handler, this, [counter] { ++*counter; });
        return b;
    }
    /// Feeds the line, then runs frames until the console has nothing left; the frames it took.
    int Run(const std::string& line) {
        _console.AddLine(line);
        int frames = 0;
        for (; frames < 600; ++frames) {
            _console.Tick();
            if (_console.Finished()) break;
            _rt.Step(1.0f / 60.0f);
        }
        return frames;
    }

    Console _console;
    std::ostringstream _out;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Button* play = nullptr;
    int plays = 0;
};

TEST_F(ConsoleTouchTest, TapReachesTheButtonThroughInputOnTheReleaseFrame) {
    _rt.StepFrames(1);
    _console.AddLine("tap PanelMain/OnClickQuickPlay");
    _console.Tick();  // the finger goes down
    EXPECT_EQ(Input::TouchCount(), 1);
    _rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(plays, 0);
    _console.Tick();  // and comes up a frame later
    _rt.Step(1.0f / 60.0f);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(play->IsPressed());

    // By screen point (from the top-left, as in a screenshot) and by object path.
    EXPECT_GE(Run("tap 300 " + std::to_string(1920 - 400)), 2);
    Run("tap Canvas/PanelMain/ButtonPlay");
    // A handler recorded with its panel's name is found the same way.
    play->SetHandlerName("PanelMain/OnClickQuickPlay");
    Run("tap PanelMain/OnClickQuickPlay");
    EXPECT_EQ(plays, 4);
    EXPECT_EQ(_console.ErrorCount(), 0);
}

TEST_F(ConsoleTouchTest, TapsThatCannotLandFailWithTheReason) {
    int behind = 0;
    GameObject* other = MakeFullScreen("PanelOther", canvas);  // a later sibling: drawn on top
    other->SetActive(false);
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        const char* Line;
        const char* Reason;
    } cases[] = {
        {"not interactable", [&] { play->SetInteractable(false); }, "tap PanelMain/OnClickQuickPlay", "not interactable"},
        {"group refuses", [&] { panel->AddComponent<CanvasGroup>()->SetInteractable(false); },
         "tap PanelMain/OnClickQuickPlay", "canvas group"},
        {"covered", [&] { other->SetActive(true); }, "tap PanelMain/OnClickQuickPlay", "'PanelOther' covers"},
        {"global block", [&] { UI::SetBlockAllTouches(true); }, "tap PanelMain/OnClickQuickPlay", "every touch"},
        {"by object path, not interactable", [&] { play->SetInteractable(false); }, "tap PanelMain/ButtonPlay",
         "not interactable"},
        {"wrong panel", [] {}, "tap PanelShop/OnClickQuickPlay", "no button bound to"},
        {"missing y", [] {}, "tap 300", "needs a y coordinate"},
        {"off the right", [] {}, "tap 5000 400", "off the 1080x1920 screen"},
        {"above the top", [] {}, "press 300 -1", "off the 1080x1920 screen"},
        {"x not a number", [] {}, "tap 1e999 400", "not a finite x"},
        {"y not a number", [] {}, "tap 300 nan", "not a finite y"},
        {"words left over", [] {}, "tap PanelMain/OnClickQuickPlay twice", "unexpected 'twice'"},
        {"drag for ever", [] {}, "drag 100 100 200 200 inf", "not a number of seconds"},
        {"drag with more", [] {}, "drag 100 100 200 200 1 x", "unexpected 'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        LogCapture log;
        const int errors = _console.ErrorCount();
        Run(c.Line);
        EXPECT_EQ(_console.ErrorCount(), errors + 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));
        EXPECT_EQ(Input::TouchCount(), 0);  // no finger went down
        // Undo for the next case.
        play->SetInteractable(true);
        if (auto* g = panel->GetComponent<CanvasGroup>()) GameObject::Destroy(g);
        other->SetActive(false);
        UI::SetBlockAllTouches(false);
        _rt.StepFrames(1);
    }
    EXPECT_EQ(plays + behind, 0);
}

TEST_F(ConsoleTouchTest, PressHoldsDragMovesAlongTheLineAndReleaseLifts) {
    GameObject* areaObject = MakeImage("Pad", panel, {0, 0}, {0, 0}, {1080, 900});
    auto* area = areaObject->AddComponent<PointerEventArea>();
    int downs = 0, ups = 0, drags = 0;
    glm::vec2 last{0.0f};
    area->OnDown.Subscribe(this, [&](const PointerEventData&) { ++downs; });
    area->OnUp.Subscribe(this, [&](const PointerEventData&) { ++ups; });
    area->OnDragging.Subscribe(this, [&](const PointerEventData& e) {
        ++drags;
        last = e.Position;
    });
    _rt.StepFrames(1);

    Run("press Canvas/PanelMain/Pad");
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    Run("release");
    EXPECT_EQ(ups, 1);

    const int frames = Run("drag 100 1800 900 1800 0.5");
    EXPECT_GE(frames, 30);  // half a second of moves at 60 frames a second
    EXPECT_GT(drags, 20);
    EXPECT_EQ(last, glm::vec2(900, 1920 - 1800));
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(_console.ErrorCount(), 0);
    Run("release");  // nothing is down
    EXPECT_EQ(_console.ErrorCount(), 1);
}

}  // namespace
}  // namespace engine::test
