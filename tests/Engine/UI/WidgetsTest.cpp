/*
 * Drives the joystick, scroll views, button and text through real frames of the runtime. Input
 * goes in through UI::Press, MoveTo and Release, and a frame has to run after each before its
 * effect is checked. The text and canvas tests read the canvas's draw list or a recording backend
 * instead, so they check what would be drawn. The screen is 1080x1920, where one canvas unit is
 * one pixel, so finger positions and unit sizes can be compared directly.
 */
#include <functional>
#include <vector>

#include "Engine/UI/HorizontalScrollSnap.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderBackend.h"
#include "UIFixture.h"

namespace engine::test {
namespace {

class WidgetsTest : public UIFixture {
protected:
    // Presses, then moves in equal parts with one frame per part, and leaves the finger down; the
    // caller has to release it. The number of steps sets the speed: 700 pixels in 60 steps is
    // about 12 per frame, while 150 in 2 steps is 75. With 0 steps it is a press and one frame,
    // and the division is never reached.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        UI::Press(from);
        _rt.StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            UI::MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            _rt.StepFrames(1);
        }
    }
};

TEST_F(WidgetsTest, JoystickDirectionIsClampedAndHandleFollowsWithinItsRadius) {
    GameObject* canvas = MakeCanvas();
    // Touch area: the bottom half; the stick's circle: 300 units wide at (540, 400).
    GameObject* area = MakeImage("Joystick", canvas, {0.5f, 0}, {0, 0}, {1080, 960});
    Rt(area)->SetPivot({0.5f, 0});
    auto* stick = area->AddComponent<Joystick>();
    GameObject* bg = MakeImage("Background", area, {0.5f, 0}, {0, 400}, {300, 300});
    // MakeImage pivots an element at its anchor, here the bottom edge. Moving the pivot to the
    // middle puts the circle's centre, not its bottom, at (540, 400).
    Rt(bg)->SetPivot({0.5f, 0.5f});
    GameObject* handle = MakeImage("Handle", bg, {0.5f, 0.5f}, {0, 0}, {100, 100});
    stick->SetBackground(Rt(bg));
    stick->SetHandle(Rt(handle));
    int downs = 0;
    stick->OnPointerDownEvent.Subscribe(this, [&](const PointerEventData&) { ++downs; });

    struct Case {
        const char* Name;
        glm::vec2 Finger;
        glm::vec2 Expected;
    };
    // The radius is half of 300, so a finger 75 to the right gives 75 / 150 = 0.5. Beyond 150 only
    // the direction counts: (-1000, -1000) becomes (-1, -1) divided by the root of 2, about
    // -0.7071 on each axis.
    const Case cases[] = {
        {"half tilt right", {540 + 75, 400}, {0.5f, 0}},
        {"far up is clamped to one", {540, 400 + 900}, {0, 1}},
        {"far diagonal keeps its direction", {540 - 1000, 400 - 1000}, {-0.7071f, -0.7071f}},
    };
    // Zero steps, so this is a press at the circle's centre that stays down while the cases move
    // the finger.
    Drag({540, 400}, {540, 400}, 0);
    EXPECT_EQ(downs, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UI::MoveTo(c.Finger);
        _rt.StepFrames(1);
        EXPECT_NEAR(stick->Direction().x, c.Expected.x, 1e-3f);
        EXPECT_NEAR(stick->Direction().y, c.Expected.y, 1e-3f);
        EXPECT_LE(glm::length(Rt(handle)->AnchoredPosition()), 150.0f + 1e-3f);
    }
    // The release point lies far from the stick on purpose: letting go has to recentre it wherever
    // the finger was, not leave a last tilt towards the corner.
    UI::Release({0, 0});
    _rt.StepFrames(1);
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_EQ(Rt(handle)->AnchoredPosition(), glm::vec2(0));

    // Floating: the circle jumps under the finger, so a press elsewhere starts untilted.
    stick->Mode = JoystickMode::Floating;
    // The press moves the circle's centre to (200, 200). The drag then covers exactly one radius
    // of 150, hence a full tilt of 1. On release the circle goes back to its resting place at (0,
    // 400).
    Drag({200, 200}, {200 + 150, 200}, 3);
    EXPECT_NEAR(Rt(bg)->WorldRect().Center().x, 200, 1e-2f);
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-3f);
    UI::Release({350, 200});
    _rt.StepFrames(1);
    EXPECT_EQ(Rt(bg)->AnchoredPosition(), glm::vec2(0, 400));
}

// A carousel of five entries 500 units apart, with each centring report recorded as a pair of new
// and previous index.
class ScrollSnapTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakeImage("Carousel", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 800});
        _snap = view->AddComponent<HorizontalScrollSnap>();
        _snap->Spacing = 500;
        GameObject* content = GameObject::Create("Content", view);
        content->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
        // All items are placed at the same spot; spreading them by Spacing is left to SetupItems,
        // which therefore runs after the content has been filled and set.
        for (int i = 0; i < 5; ++i) MakeImage("Item", content, {0.5f, 0.5f}, {0, 0}, {300, 300});
        _snap->SetContent(RectTransform::Find(content));
        // Subscribed before SetupItems, so a report sent during set-up would be recorded too and
        // would upset the count of one expected after the first drag.
        _snap->OnPanelCentered.Subscribe(this, [this](int current, int prev) {
            _centred.push_back({current, prev});
        });
        _snap->SetupItems();
    }
    HorizontalScrollSnap* _snap = nullptr;
    std::vector<std::pair<int, int>> _centred;
};

TEST_F(ScrollSnapTest, ReleaseSnapsToTheNearestEntryAndReportsTheCentredIndex) {
    // Slowly, 1.4 entries to the left: the nearest is index 1.
    Drag({800, 960}, {800 - 700, 960}, 60);
    UI::Release({100, 960});
    _rt.StepFrames(1);
    // One frame after the release the snap is still under way, and 0.3 seconds later it has to be
    // finished.
    EXPECT_TRUE(_snap->IsSnapping());
    _rt.StepSeconds(0.3f);
    EXPECT_FALSE(_snap->IsSnapping());
    EXPECT_EQ(_snap->CurrentPage(), 1);
    EXPECT_NEAR(_snap->NormalizedDistance(1), 0.0f, 1e-4f);
    // Distances are counted in entries here, not in units: with entry 1 centred, entry 3 is two
    // away.
    EXPECT_NEAR(_snap->NormalizedDistance(3), 2.0f, 1e-4f);
    ASSERT_EQ(_centred.size(), 1u);
    // The pair reads current 1, previous 0. Exactly one report is expected for the whole drag and
    // snap, so passing over positions in between must not add more.
    EXPECT_EQ(_centred[0], std::make_pair(1, 0));

    // A quick flick of less than half an entry still moves on by one.
    Drag({600, 960}, {600 - 150, 960}, 2);
    // The flick covered 150 / 500 = 0.3 of an entry, so the nearest entry is still index 1. Ending
    // on 2 shows that speed decides here, not distance.
    UI::Release({450, 960});
    _rt.StepSeconds(0.5f);
    EXPECT_EQ(_snap->CurrentPage(), 2);
}

TEST_F(ScrollSnapTest, EndsClampAndTransitionReportsDistancesInUnits) {
    std::vector<float> distances;
    _snap->OnTransitionEffect.Subscribe(this, [&](GameObject*, float d) { distances.push_back(d); });
    // Without animation the jump happens inside the call, so the effect has reported once for each
    // of the five entries before the next line. Distances are in units: entry 0 is 4 * 500 = 2000
    // away from entry 4.
    _snap->GoToPanel(4, false);
    ASSERT_EQ(distances.size(), 5u);
    EXPECT_FLOAT_EQ(distances[4], 0.0f);
    EXPECT_FLOAT_EQ(distances[0], 2000.0f);
    // Already at the last entry, so the index has to stay at 4 and not run over or wrap round to
    // 0.
    _snap->NextPanel();
    _rt.StepSeconds(0.5f);
    EXPECT_EQ(_snap->CurrentPage(), 4);
    _snap->GoToPanel(-3);
    _rt.StepSeconds(0.5f);
    EXPECT_EQ(_snap->CurrentPage(), 0);
    // The request for -3 was clamped to 0, and the report carries the clamped index, with 4 as the
    // one left behind.
    EXPECT_EQ(_centred.back(), std::make_pair(0, 4));
}

TEST_F(WidgetsTest, ButtonUnderAScrollViewLosesItsPressWhenTheViewIsDragged) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeImage("List", canvas, {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    content->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {600, 2000});
    scroll->SetContent(RectTransform::Find(content));
    int clicks = 0;
    GameObject* item = MakeImage("Item", content, {0.5f, 1}, {0, -50}, {600, 100});
    item->AddComponent<Button>()->OnClick.Subscribe(this, [&] { ++clicks; });

    // The view spans y 660 to 1260 and the item 1110 to 1210, so the press lands on the button.
    // The finger then travels 300 up, which the view takes over as a scroll, and the release must
    // not count as a click.
    Drag({540, 1200}, {540, 1500}, 10);
    UI::Release({540, 1500});
    _rt.StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(RectTransform::Find(content)->AnchoredPosition().y, 200.0f);
    // Gliding stops at the bottom edge: the content never leaves the viewport uncovered.
    _rt.StepSeconds(3.0f);
    const UIRect c = RectTransform::Find(content)->WorldRect();
    // The content is 2000 tall in a view of 600. Its bottom must not rise above the view's bottom
    // and its top must not sink below the view's top, with 0.01 allowed for rounding.
    EXPECT_LE(c.Min.y, Rt(view)->WorldRect().Min.y + 1e-2f);
    EXPECT_GE(c.Max.y, Rt(view)->WorldRect().Max.y - 1e-2f);
}

TEST_F(WidgetsTest, TextWrapsAtTheRectangleAndAlignsItsLines) {
    GameObject* canvas = MakeCanvas();
    GameObject* o = GameObject::Create("Label", canvas);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* text = o->AddComponent<Text>();
    ASSERT_NE(text->GetFont(), nullptr) << "the shipped font must load";
    text->SetFontSize(50);
    text->SetText("Quick play with friends");
    const auto lines = text->LayoutLines(400);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_LE(line.Width, 400.0f);
    // The preferred width is that of the text without wrapping, so it exceeds the 400 that each
    // wrapped line keeps to.
    EXPECT_GT(text->PreferredWidth(), 400.0f);

    text->SetAlignment(TextAnchor::UpperRight);
    text->SetWrap(false);
    text->SetText("100%");
    _rt.StepFrames(1);
    const DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
    // Each glyph is a quad of four vertices, so "100%" makes 4 * 4 = 16. The label is the only
    // thing drawn on this canvas; another element would change the count.
    ASSERT_EQ(list.Vertices.size(), 16u);  // four glyphs
    glm::vec2 max{0};
    for (const auto& v : list.Vertices) max = glm::max(max, v.Position);
    // The label is 400x300 around (540, 960), so its right edge is at 740 and its top at 1110. The
    // last glyph only has to end within 6 pixels of the right edge, but nothing may rise above the
    // top.
    EXPECT_NEAR(max.x, 540 + 200, 6.0f);
    EXPECT_LE(max.y, 960 + 150 + 1e-3f);
    EXPECT_TRUE(list.Commands[0].AlphaTexture);

    text->SetOutline(true);
    _rt.StepFrames(1);
    // The reference still points at the canvas's own list, which the frame has refilled: 16
    // vertices for the glyphs and 8 * 16 for the outline, 144 in all.
    EXPECT_EQ(list.Vertices.size(), 16u * 9u);  // eight outline copies under the glyphs
}

TEST_F(WidgetsTest, TextIsLaidOutAgainOnlyWhenWhatItDependsOnChanges) {
    GameObject* canvas = MakeCanvas();
    GameObject* o = GameObject::Create("Timer", canvas);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(60);
    text->SetText("00:42");
    const DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
    _rt.StepFrames(3);
    ASSERT_EQ(text->LayoutCount(), 1u);
    // A copy, because list refers to the canvas's live draw list, which later frames rewrite.
    const std::vector<Vertex2D> first = list.Vertices;
    ASSERT_FALSE(first.empty());

    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool LaysOut;
    };
    // The changes add up, since no case restores the one before. The order matters only in that
    // each entry has to differ from what the label holds at that moment, except the first, which
    // must not.
    const Case cases[] = {
        {"the same text again", [&] { text->SetText("00:42"); }, false},
        {"a colour (drawn, not laid out)",
         [&] {
             text->SetColor({1, 0, 0, 1});
         },
         false},
        {"a new text", [&] { text->SetText("00:41"); }, true},
        {"a font size", [&] { text->SetFontSize(70); }, true},
        {"an alignment", [&] { text->SetAlignment(TextAnchor::LowerLeft); }, true},
        {"a rectangle",
         [&] {
             RectTransform::Find(o)->Place({0.5f, 0.5f}, {0, 0}, {200, 300});
         },
         true},
        {"a move of the whole label",
         [&] {
             RectTransform::Find(o)->SetAnchoredPosition({30, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const uint64_t before = text->LayoutCount();
        c.Change();
        // Two frames, so that a change that went on causing a layout in every frame would be
        // counted twice and fail.
        _rt.StepFrames(2);
        EXPECT_EQ(text->LayoutCount(), before + (c.LaysOut ? 1u : 0u));
    }

    // Back to where it began: the cached glyphs draw exactly what a fresh layout drew.
    text->SetText("00:42");
    text->SetFontSize(60);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    // Place also resets the position, which undoes the 30 unit move as well as the narrower
    // rectangle. The alignment was never set before the first copy was taken, so the comparison
    // relies on MiddleCenter being the default.
    RectTransform::Find(o)->Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    _rt.StepFrames(1);
    ASSERT_EQ(list.Vertices.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(list.Vertices[i].Position.x, first[i].Position.x, 1e-3f) << i;
        EXPECT_NEAR(list.Vertices[i].Position.y, first[i].Position.y, 1e-3f) << i;
        EXPECT_EQ(list.Vertices[i].Uv, first[i].Uv) << i;
    }
}

TEST_F(WidgetsTest, CanvasesSubmitBottomFirstAndTheFontAtlasIsUploadedOnce) {
    // Stands in for the renderer and notes what it is handed. The id 42 returned for the texture
    // has to turn up again in the label's draw command at the end.
    struct Recorder final : UIRenderBackend {
        std::vector<int> Orders;
        int Uploads = 0;
        int Channels = 0;
        TextureId CreateTexture(int, int, int channels, const uint8_t*) override {
            ++Uploads;
            Channels = channels;
            return 42;
        }
        void SubmitUI(const DrawList2D&, int sortOrder) override { Orders.push_back(sortOrder); }
    } recorder;
    UIRenderBackend::SetCurrent(&recorder);
    GameObject* top = MakeCanvas("Top", 3);
    // Created after the other canvas but with a lower sort order, so the expected sequence cannot
    // come from creation order. It holds no elements and is still submitted.
    MakeCanvas("Bottom", -1);
    GameObject* label = GameObject::Create("Label", top);
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 100});
    label->AddComponent<Text>()->SetText("Free");
    _rt.StepFrames(2);
    // The recorder lives on the stack, so it has to be taken out before the test returns, or the
    // backend pointer would outlive it.
    UIRenderBackend::SetCurrent(nullptr);
    // Two frames with two canvases each give four submissions, lowest order first in both frames,
    // while the texture is created in one of them only.
    EXPECT_EQ(recorder.Orders, (std::vector<int>{-1, 3, -1, 3}));
    EXPECT_EQ(recorder.Uploads, 1);
    EXPECT_EQ(recorder.Channels, 1);
    EXPECT_EQ(top->GetComponent<Canvas>()->DrawList().Commands[0].Texture, 42u);
}

}  // namespace
}  // namespace engine::test
