/*
 * Sends simulated touches to canvases built for each test and checks which object receives them.
 * Touches go in through static calls such as UI::Press, UI::MoveTo, UI::Release and UI::Tap, and a
 * frame is stepped before the results are read. The outcome shows in click counters, event logs,
 * button tints and UI::IsPointerOverUI, which tells whether a finger belongs to the interface or
 * to the game. Some tests flip global switches and must set them back before they end.
 */
#include "UIFixture.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/UI.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

class EventRoutingTest : public UIFixture {
protected:
    /// A button centred at the point with a counter of its clicks.
    Button* MakeButton(const char* name, GameObject* parent, glm::vec2 centre, int* clicks, glm::vec2 size = {200, 200}) {
        // The anchor is the parent's corner and the pivot is then moved to the middle, so centre
        // is measured from that corner and marks the button's middle. For a parent filling the
        // canvas it equals the point to tap.
        GameObject* o = MakeImage(name, parent, {0, 0}, centre, size);
        Rt(o)->SetPivot({0.5f, 0.5f});
        auto* b = o->AddComponent<Button>();
        // The lambda holds a copy of the pointer, so the counter must outlive every tap on the
        // button.
        b->Bind(std::string("Test/") + name, this, [clicks] { ++*clicks; });
        return b;
    }
    // Steps one frame after the tap so that a caller can check its counters straight away.
    void Tap(glm::vec2 p) {
        UI::Tap(p);
        _rt.StepFrames(1);
    }
};

TEST_F(EventRoutingTest, TopmostTargetWinsBySortOrderThenSiblingOrder) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 5);
    int a = 0, b = 0, c = 0;
    // Created first on the higher canvas, but B is a later sibling on the same canvas as A.
    MakeButton("A", low, {300, 300}, &a);
    // B covers exactly the same square as A and comes later among the siblings, so it takes the
    // tap alone: A's counter has to stay at 0.
    MakeButton("B", low, {300, 300}, &b);
    Tap({300, 300});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // C covers the same point on the canvas with sort order 5 against 0, so B's count must not
    // move beyond the earlier 1.
    MakeButton("C", high, {300, 300}, &c);
    Tap({300, 300});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    // A child is drawn over its parent, so it takes the tap.
    EXPECT_EQ(UI::FindAt({300, 300})->Name(), "C");
    // No button reaches this point, and the lookup reports that as null instead of falling back to
    // a canvas.
    EXPECT_EQ(UI::FindAt({900, 1800}), nullptr);
}

TEST_F(EventRoutingTest, BlockersGroupsInactiveObjectsAndMasksDecideWhoGetsTheTouch) {
    struct Case {
        const char* Name;
        // A plain function pointer, so the lambdas in the table cannot capture; everything they
        // change arrives as a parameter.
        void (*Arrange)(GameObject* blocker, CanvasGroup* group, GameObject* button);
        int ExpectedClicks;
        bool ExpectedOverUI;
    };
    const Case cases[] = {
        {"nothing in the way", [](GameObject* blocker, CanvasGroup*, GameObject*) { blocker->SetActive(false); }, 1,
         true},
        {"full-screen blocker on top", [](GameObject*, CanvasGroup*, GameObject*) {}, 0, true},
        {"blocker not a raycast target",
         [](GameObject* blocker, CanvasGroup*, GameObject*) { blocker->GetComponent<Image>()->SetRaycastTarget(false); },
         1, true},
        {"blocker's group lets touches through",
         [](GameObject*, CanvasGroup* g, GameObject*) { g->SetBlocksRaycasts(false); }, 1, true},
        {"blocker's group not interactable still swallows",
         [](GameObject*, CanvasGroup* g, GameObject*) { g->SetInteractable(false); }, 0, true},
        {"button's own group not interactable",
         [](GameObject* blocker, CanvasGroup*, GameObject* button) {
             // The blocker is switched off so that the lost click can only come from the button's
             // own group.
             blocker->SetActive(false);
             button->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         0, true},
        {"button inactive",
         [](GameObject* blocker, CanvasGroup*, GameObject* button) {
             blocker->SetActive(false);
             // With both objects inactive nothing lies under the finger, so this is the one case
             // where the touch is not over the interface.
             button->SetActive(false);
         },
         0, false},
        {"button disabled component still swallows",
         [](GameObject* blocker, CanvasGroup*, GameObject* button) {
             blocker->SetActive(false);
             // Only the component is disabled. The button's image still takes the touch, so there
             // is no click, yet the pointer counts as over the interface.
             button->GetComponent<Button>()->SetInteractable(false);
         },
         0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject* canvas = MakeCanvas();
        int clicks = 0;
        Button* button = MakeButton("Play", canvas, {540, 960}, &clicks);
        // Created after the button under the same canvas, which puts it on top; unless Arrange
        // changes something, it takes the tap.
        GameObject* blocker = MakeFullScreen("Blocker", canvas);
        auto* group = blocker->AddComponent<CanvasGroup>();
        c.Arrange(blocker, group, button->GetGameObject());
        UI::Tap({540, 960});
        _rt.StepFrames(1);
        EXPECT_EQ(clicks, c.ExpectedClicks);
        EXPECT_EQ(UI::IsPointerOverUI(0), c.ExpectedOverUI);
        // The cases all use the same point, so a canvas left behind could take the next case's tap
        // with its full-screen blocker.
        GameObject::Destroy(canvas);
        _rt.StepFrames(1);
    }
}

TEST_F(EventRoutingTest, MaskClipsTouchesOutsideTheViewport) {
    GameObject* canvas = MakeCanvas();
    GameObject* viewport = MakeImage("Viewport", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    // With its own image out of the way, the viewport affects touches only through its mask.
    viewport->GetComponent<Image>()->SetRaycastTarget(false);
    viewport->AddComponent<RectMask2D>();
    int clicks = 0;
    // A button hanging out of the viewport's right side.
    MakeButton("Item", viewport, {150, 100}, &clicks);
    Tap({700, 960});  // outside the viewport, over the button's visible-looking part
    EXPECT_EQ(clicks, 0);
    // The viewport is 200 wide around x = 540, so it spans 440 to 640 and x = 600 is inside it.
    Tap({600, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, CapturedPressKeepsDragAndUpAndClickNeedsReleaseOverIt) {
    GameObject* canvas = MakeCanvas();
    GameObject* area = MakeImage("Area", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* events = area->AddComponent<PointerEventArea>();
    std::vector<std::string> log;
    glm::vec2 dragSum{0};
    events->OnDown.Subscribe(this, [&](const PointerEventData&) { log.push_back("down"); });
    events->OnUp.Subscribe(this, [&](const PointerEventData&) { log.push_back("up"); });
    events->OnClick.Subscribe(this, [&](const PointerEventData&) { log.push_back("click"); });
    events->OnDragBegin.Subscribe(this, [&](const PointerEventData&) { log.push_back("begin"); });
    // Movement is summed, not logged, so the log does not depend on how many drag events are
    // raised.
    events->OnDragging.Subscribe(this, [&](const PointerEventData& e) { dragSum += e.Delta; });
    events->OnDragEnd.Subscribe(this, [&](const PointerEventData& e) {
        log.push_back("end");
        // Checked inside the handler; should the event not be raised at all, the missing "end" in
        // the log shows it.
        EXPECT_EQ(e.Position, glm::vec2(900, 300));
    });

    UI::Press({540, 960});
    _rt.StepFrames(1);
    EXPECT_TRUE(UI::IsPointerOverUI(0));
    UI::MoveTo({600, 900});
    _rt.StepFrames(1);
    UI::MoveTo({900, 300});  // far outside the area: still its drag
    _rt.StepFrames(1);
    UI::Release({900, 300});
    _rt.StepFrames(1);
    // The release is outside the area, so there is no click, but up and end still reach the object
    // that was pressed, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "up", "end"}));
    // The total is the whole way from press to release: 900 - 540 = 360 and 300 - 960 = -660. It
    // would fall short if the move that begins the drag were left out.
    EXPECT_EQ(dragSum, glm::vec2(360, -660));
    // The up frame still reports the finger as the interface's.
    EXPECT_TRUE(UI::IsPointerOverUI(0));

    log.clear();
    // Pressed and released inside the area without moving, so this time a click follows and no
    // drag begins.
    Tap({560, 980});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventRoutingTest, GlobalBlockSwallowsEveryTouchUntilReleased) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", canvas, {540, 960}, &clicks);
    UI::SetBlockAllTouches(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // A swallowed touch still counts as the interface's, so game code that asks this does not
    // react to it.
    EXPECT_TRUE(UI::IsPointerOverUI(0));
    UI::SetBlockAllTouches(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, OffTheInterfaceTouchesBelongToTheGame) {
    // The canvas is empty: its mere presence must not claim a touch.
    MakeCanvas();
    UI::Press({100, 100});
    _rt.StepFrames(1);
    EXPECT_FALSE(UI::IsPointerOverUI(0));
}

TEST_F(EventRoutingTest, SecondFingerIsIgnoredOnceMultiTouchIsSwitchedOff) {
    GameObject* canvas = MakeCanvas();
    int left = 0, right = 0;
    MakeButton("Left", canvas, {200, 200}, &left);
    MakeButton("Right", canvas, {800, 200}, &right);
    UI::Press({200, 200}, 0);
    // The first finger's press has to be processed while multi-touch is still on, so that its
    // later release can complete a click.
    _rt.StepFrames(1);
    // Two fingers land in one frame and multi-touch is switched off before the UI sees them.
    UI::Press({800, 200}, 1);
    Input::SetMultiTouchEnabled(false);
    _rt.StepFrames(1);
    UI::Release({800, 200}, 1);
    UI::Release({200, 200}, 0);
    _rt.StepFrames(1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    // Set back so that the switch does not carry over into other tests.
    Input::SetMultiTouchEnabled(true);
}

TEST_F(EventRoutingTest, ButtonTintsShowPressedAndDisabledStates) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("Play", canvas, {540, 960}, &clicks);
    Image* img = b->GetComponent<Image>();
    UI::Press({540, 960});
    _rt.StepFrames(1);
    EXPECT_EQ(img->Tint(), b->PressedColor);
    UI::Release({540, 960});
    _rt.StepFrames(1);
    EXPECT_EQ(img->Tint(), b->NormalColor);
    b->SetInteractable(false);
    // The disabled tint is expected at once, with no frame stepped after SetInteractable.
    EXPECT_EQ(img->Tint(), b->DisabledColor);
    // The tint leaves the colour itself to fades.
    EXPECT_EQ(img->Color(), glm::vec4(1.0f));
}

TEST_F(EventRoutingTest, ConsoleFindsButtonsByHandlerAndObjectsByPath) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("PanelMain", canvas);
    // Stretched over the canvas, so the button's position inside the panel is also its screen
    // position.
    panel->AddComponent<RectTransform>()->Stretch();
    int clicks = 0;
    Button* play = MakeButton("ButtonPlay", panel, {300, 400}, &clicks);
    // Sets the name that FindButton looks up; the click handler bound in MakeButton stays and
    // still counts the tap below.
    play->SetHandlerName("PanelMain/OnClickQuickPlay");

    Button* found = UI::FindButton("PanelMain/OnClickQuickPlay");
    ASSERT_EQ(found, play);
    // A path may start below the canvas or at it, but each name given must match: a wrong parent
    // finds nothing.
    EXPECT_EQ(UI::FindObject("PanelMain/ButtonPlay"), play->GetGameObject());
    EXPECT_EQ(UI::FindObject("Canvas/PanelMain/ButtonPlay"), play->GetGameObject());
    EXPECT_EQ(UI::FindObject("Other/ButtonPlay"), nullptr);
    const auto centre = UI::ScreenCenter(play->GetGameObject());
    // An assert, because the result is dereferenced next.
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, glm::vec2(300, 400));
    Tap(*centre);
    EXPECT_EQ(clicks, 1);

    // Only the panel is switched off; the button inside it must vanish from both lookups as well.
    panel->SetActive(false);
    EXPECT_EQ(UI::FindButton("PanelMain/OnClickQuickPlay"), nullptr);
    EXPECT_EQ(UI::FindObject("PanelMain/ButtonPlay"), nullptr);
}

}  // namespace
}  // namespace engine::test
