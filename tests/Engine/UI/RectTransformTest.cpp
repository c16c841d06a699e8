/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a screen rectangle. Each
 * test builds a small tree under a canvas and asks an element for its WorldRect at once, with no
 * layout run beforehand. The results are in screen pixels with y growing upwards, so the canvas
 * scale, which comes from the screen size and the match setting, enters every expected number.
 */
#include "UIFixture.h"

#include "Engine/Core/Transform.h"

namespace engine::test {
namespace {

class RectTransformTest : public UIFixture {};

struct AnchorCase {
    const char* Name;
    glm::ivec2 Screen;
    float Match;
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    UIRect Expected;
};

TEST_F(RectTransformTest, AnchorsPlaceElementsUnderTwoWindowSizes) {
    const AnchorCase cases[] = {
        // At the reference size one unit is one pixel.
        {"top-left corner at reference", {1080, 1920}, 0, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100},
         {{10, 1800}, {210, 1900}}},
        // Half the width: everything scales by 0.5 when matching width.
        {"top-left corner at half size", {540, 960}, 0, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100},
         {{5, 900}, {105, 950}}},
        // A wider window matched on height: scale 1, the centre anchor follows the screen centre.
        {"centre on a wide window", {1440, 1920}, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
         {{670, 910}, {770, 1010}}},
        // Stretched horizontally with margins of 40 units on each side.
        {"stretch with margins", {540, 960}, 0, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-80, 60},
         {{20, 15}, {520, 45}}},
        {"bottom-right, pivot at its corner", {1080, 1920}, 0, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50},
         {{1020, 10}, {1070, 60}}},
    };
    // For the stretch case the 540x960 window gives a scale of 0.5, so the canvas is 1080 units
    // wide. The element is 1080 - 80 = 1000 units, or 500 pixels, centred on 270, which gives x
    // from 20 to 520. Its bottom lies at 30 * 0.5 = 15 and its top at 15 + 60 * 0.5 = 45.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Input::SetScreenSize(c.Screen);
        GameObject* canvas = MakeCanvas();
        canvas->GetComponent<Canvas>()->SetMatchWidthOrHeight(c.Match);
        GameObject* e = MakeImage("E", canvas, {0, 0}, {0, 0}, {0, 0});
        RectTransform* rt = Rt(e);
        rt->SetAnchors(c.AnchorMin, c.AnchorMax);
        rt->SetPivot(c.Pivot);
        rt->SetAnchoredPosition(c.Position);
        rt->SetSizeDelta(c.SizeDelta);
        const UIRect r = rt->WorldRect();
        EXPECT_NEAR(r.Min.x, c.Expected.Min.x, 1e-3f);
        EXPECT_NEAR(r.Min.y, c.Expected.Min.y, 1e-3f);
        EXPECT_NEAR(r.Max.x, c.Expected.Max.x, 1e-3f);
        EXPECT_NEAR(r.Max.y, c.Expected.Max.y, 1e-3f);
        // The tree is removed and a frame run before the next case, so each window size is
        // measured on a canvas of its own.
        GameObject::Destroy(canvas);
        _rt.StepFrames(1);
    }
}

TEST_F(RectTransformTest, ChildrenFollowParentScaleAndTheLayoutPassAgreesWithDirectQueries) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject* child = MakeImage("Child", panel, {1, 1}, {0, 0}, {100, 100});  // pinned to the panel's top-right
    const UIRect r = Rt(child)->WorldRect();
    // The panel shrinks about its centre (540, 960) to 200x200; the child is 50x50 at its corner.
    EXPECT_NEAR(r.Max.x, 640, 1e-3f);
    EXPECT_NEAR(r.Max.y, 1060, 1e-3f);
    EXPECT_NEAR(r.Width(), 50, 1e-3f);
    EXPECT_NEAR(Rt(child)->UnitScale().x, 0.5f, 1e-5f);

    UISystem& ui = _rt.GetSystem<UISystem>();
    ui.Layout();
    const auto& nodes = canvas->GetComponent<Canvas>()->Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    // Index 2 is the child, after the canvas and the panel. The comparison is exact, so the layout
    // pass has to arrive at the same floats as the direct query.
    EXPECT_EQ(RectTransform::Bounds(nodes[2].ToScreen, nodes[2].Local), r);
}

TEST_F(RectTransformTest, RotationTurnsCornersAndHitTestsFollowTheTurnedShape) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeImage("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {400, 20});
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    const UIRect r = Rt(bar)->WorldRect();
    EXPECT_NEAR(r.Width(), 20, 1e-2f);
    EXPECT_NEAR(r.Height(), 400, 1e-2f);
    // Turned about its centre, the bar covers x 530 to 550 and y 760 to 1160. The first point lies
    // only in the turned shape, while (700, 960) lies only in the unturned one, so a hit test that
    // ignored rotation would fail both checks.
    EXPECT_TRUE(Rt(bar)->ContainsScreenPoint({540, 1100}));
    EXPECT_FALSE(Rt(bar)->ContainsScreenPoint({700, 960}));
}

}  // namespace
}  // namespace engine::test
