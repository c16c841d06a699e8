/*
 * Checks the geometry that images put into their canvas's draw list for filled, aspect-preserving,
 * faded, masked and sliced drawing. Each test sets up an image, steps a frame so that the canvas
 * draws it, and reads the list back. Measure reduces the triangles to an area, a centroid and the
 * largest texture coordinate, so most checks do not depend on how a shape is split into triangles.
 * It takes in the whole list, so nothing but the image under test may be drawn on that canvas.
 */
#include "UIFixture.h"

#include <cmath>

namespace engine::test {
namespace {

class ImageFillTest : public UIFixture {
protected:
    struct Shape {
        float Area = 0;
        glm::vec2 Centroid{0};
        glm::vec2 UvMax{0};
    };
    /// Area and centroid of everything in the canvas's draw list.
    static Shape Measure(const DrawList2D& list) {
        // Sums over triangles: each adds its area, and its own centroid (a + b + c) / 3 weighted
        // by that area.
        Shape s;
        glm::vec2 weighted{0};
        // Written as i + 2 < size so that an empty list is skipped without subtracting from an
        // unsigned size.
        for (size_t i = 0; i + 2 < list.Indices.size(); i += 3) {
            const glm::vec2 a = list.Vertices[list.Indices[i]].Position;
            const glm::vec2 b = list.Vertices[list.Indices[i + 1]].Position;
            const glm::vec2 c = list.Vertices[list.Indices[i + 2]].Position;
            // Half the absolute cross product, so the winding does not matter. Overlapping
            // triangles are counted twice, which makes an overlap show up as too much area.
            const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            s.Area += area;
            weighted += area * (a + b + c) / 3.0f;
        }
        for (const auto& v : list.Vertices) s.UvMax = glm::max(s.UvMax, v.Uv);
        // An empty shape would divide by zero; its centroid stays at (0, 0) instead.
        if (s.Area > 0) s.Centroid = weighted / s.Area;
        return s;
    }
};

struct FillCase {
    const char* Name;
    FillMethod Method;
    FillOrigin Origin;
    bool Clockwise;
    float Amount;
    // Share of the full 200x200 square, so 0.25 stands for 10000 square pixels.
    float AreaFraction;
    glm::vec2 Centroid;  // relative to the square's centre, in pixels
};

TEST_F(ImageFillTest, FillAmountsProduceTheRightGeometry) {
    // A 200x200 square centred at (540, 960).
    const FillCase cases[] = {
        {"horizontal from left", FillMethod::Horizontal, FillOrigin::Bottom, true, 0.25f, 0.25f, {-75, 0}},
        {"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, 0.5f, {50, 0}},
        {"vertical from bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f, {0, -50}},
        {"vertical from top", FillMethod::Vertical, FillOrigin::Top, true, 0.1f, 0.1f, {0, 90}},
        // Clockwise from the bottom sweeps over the left side first.
        {"radial quarter clockwise", FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 0.25f, {-50, -50}},
        {"radial quarter counter-clockwise", FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, 0.25f, {50, -50}},
        {"radial eighth from top", FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f, {100.0f / 3, 200.0f / 3}},
        {"radial half from right", FillMethod::Radial360, FillOrigin::Right, true, 0.5f, 0.5f, {0, -50}},
        {"radial three quarters", FillMethod::Radial360, FillOrigin::Left, true, 0.75f, 0.75f, {50.0f / 3, 50.0f / 3}},
        {"radial full", FillMethod::Radial360, FillOrigin::Bottom, true, 1.0f, 1.0f, {0, 0}},
        {"empty", FillMethod::Radial360, FillOrigin::Bottom, true, 0.0f, 0.0f, {0, 0}},
    };
    GameObject* canvas = MakeCanvas();
    GameObject* o = MakeImage("Fill", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Image* img = o->GetComponent<Image>();
    img->SetType(ImageType::Filled);
    // One image serves all the cases, so each pass sets all four fill properties and nothing
    // carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        img->SetFillMethod(c.Method);
        img->SetFillOrigin(c.Origin);
        img->SetFillClockwise(c.Clockwise);
        img->SetFillAmount(c.Amount);
        _rt.StepFrames(1);
        const Shape s = Measure(canvas->GetComponent<Canvas>()->DrawList());
        EXPECT_NEAR(s.Area, c.AreaFraction * 200 * 200, 1.0f);
        if (c.AreaFraction > 0 && c.Method != FillMethod::Radial360) {  // exact for rectangles
            // A quarter filled from the left is a strip from -100 to -50 about the centre, hence a
            // centroid at -75.
            EXPECT_NEAR(s.Centroid.x - 540, c.Centroid.x, 0.5f);
            EXPECT_NEAR(s.Centroid.y - 960, c.Centroid.y, 0.5f);
        }
        // The area alone cannot tell clockwise from counter-clockwise; the centroid can. The
        // eighth from the top is the triangle (0, 0), (0, 100), (100, 100), with its centroid at
        // (100/3, 200/3). The full and empty cases have a zero centroid in the table and are
        // skipped here.
        if (c.Method == FillMethod::Radial360 && glm::length(c.Centroid) > 0) {
            // Which way the sweep turns is what matters for a ring timer.
            EXPECT_NEAR(s.Centroid.x - 540, c.Centroid.x, 0.5f);
            EXPECT_NEAR(s.Centroid.y - 960, c.Centroid.y, 0.5f);
        }
    }
}

TEST_F(ImageFillTest, HorizontalFillCutsTheTextureWithTheQuad) {
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40})->GetComponent<Image>();
    img->SetSprite({7, {0, 0, 1, 1}, {400, 40}});
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Horizontal);
    img->SetFillAmount(0.3f);
    _rt.StepFrames(1);
    const DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
    // An assert, because the first command is indexed next.
    ASSERT_EQ(list.Commands.size(), 1u);
    EXPECT_EQ(list.Commands[0].Texture, 7u);
    // The quad must show the first 30% of the texture. Squeezing the whole picture into the
    // shorter bar would give 1.0, and so would filling from the right.
    EXPECT_NEAR(Measure(list).UvMax.x, 0.3f, 1e-5f);
}

TEST_F(ImageFillTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage("Icon", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200})->GetComponent<Image>();
    img->SetSprite({1, {0, 0, 1, 1}, {100, 100}});
    img->SetPreserveAspect(true);
    _rt.StepFrames(1);
    const Shape s = Measure(canvas->GetComponent<Canvas>()->DrawList());
    // A square sprite in a 400x200 rectangle is limited by the height and becomes 200x200;
    // stretched over the rectangle, it would cover twice that area.
    EXPECT_NEAR(s.Area, 200 * 200, 1.0f);
    EXPECT_NEAR(s.Centroid.x, 540, 1e-3f);
}

TEST_F(ImageFillTest, GroupAlphaFadesVerticesAndClippedOutGraphicsAreNotDrawn) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeFullScreen("Panel", canvas);
    // Only the panel's image is disabled, to keep its vertices out of the list; its group must
    // still fade the icon below it.
    panel->GetComponent<Image>()->SetEnabled(false);
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* img = MakeImage("Icon", panel, {0.5f, 0.5f}, {0, 0}, {100, 100})->GetComponent<Image>();
    img->SetColor({1, 0, 0, 0.8f});
    _rt.StepFrames(1);
    // Held by reference and read again after the next frame, so the later check sees the redrawn
    // list.
    const DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
    ASSERT_EQ(list.Vertices.size(), 4u);
    // The colour's alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(list.Vertices[0].Color.a, 0.4f, 1e-6f);

    // A mask squeezed to nothing must hide its content, not read as "no clipping".
    GameObject* mask = MakeImage("Mask", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    mask->AddComponent<RectMask2D>();
    // Unclipped, this image would add four more vertices to the list.
    MakeImage("Inside", mask, {0.5f, 0.5f}, {0, 0}, {100, 100});
    _rt.StepFrames(1);
    EXPECT_EQ(list.Vertices.size(), 4u);  // still only the icon
}


TEST_F(ImageFillTest, SlicedImagesKeepTheirCornersAndShrinkThemInSmallRectangles) {
    struct Case {
        const char* Name;
        glm::vec2 Size;
        size_t Quads;
        float Corner;  // width of the bottom-left quad, in pixels
    } cases[] = {
        {"wide card", {600, 200}, 9, 48},
        {"smaller than its borders", {60, 60}, 4, 30},  // the middle row and column vanish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject* canvas = MakeCanvas();
        Image* img = MakeImage("Box", canvas, {0.5f, 0.5f}, {0, 0}, c.Size)->GetComponent<Image>();
        img->SetSprite({1, {0, 0, 1, 1}, {128, 128}, glm::vec4(48)});
        img->SetType(ImageType::Sliced);
        _rt.StepFrames(1);
        const DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
        // Four vertices per quad. The wide card gives 3 x 3 pieces. In 60 pixels two borders of 48
        // do not fit, so each shrinks to 30, nothing is left between them and only the 4 corners
        // remain.
        ASSERT_EQ(list.Vertices.size(), c.Quads * 4);
        // The pieces must tile the rectangle: a gap would lower the sum and an overlap would raise
        // it.
        EXPECT_NEAR(Measure(list).Area, c.Size.x * c.Size.y, 1.0f);
        // The first quad is the bottom-left corner: square, with the border's share of the texture.
        const glm::vec2 min = list.Vertices[0].Position;
        // Vertex 2 is the corner diagonally opposite vertex 0, so the two give the quad's extent.
        const glm::vec2 max = list.Vertices[2].Position;
        EXPECT_NEAR(max.x - min.x, c.Corner, 1e-3f);
        EXPECT_NEAR(max.y - min.y, c.Corner, 1e-3f);
        // The same 0.375 is expected in both cases: a corner shrinks on the screen but still shows
        // its whole border from the texture.
        EXPECT_NEAR(list.Vertices[2].Uv.x, 48.0f / 128.0f, 1e-5f);
        GameObject::Destroy(canvas);
        _rt.StepFrames(1);
    }

    // A horizontal bar half filled with a bordered sprite: the filled half, sliced.
    GameObject* canvas = MakeCanvas();
    Image* bar = MakeImage("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {600, 100})->GetComponent<Image>();
    bar->SetSprite({1, {0, 0, 1, 1}, {128, 128}, glm::vec4(48)});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillOrigin(FillOrigin::Left);
    // Half of 600x100 leaves 300x100. The borders take 96 pixels each way, so a middle of 204 by 4
    // pixels survives and all nine pieces are drawn.
    bar->SetFillAmount(0.5f);
    _rt.StepFrames(1);
    const DrawList2D& list = canvas->GetComponent<Canvas>()->DrawList();
    EXPECT_EQ(list.Vertices.size(), 9u * 4u);
    const Shape s = Measure(list);
    EXPECT_NEAR(s.Area, 300 * 100, 1.0f);
    // The filled half runs from 240 to 540, so its middle is at 390. Slicing the full bar and
    // cutting nothing off would leave it at 540.
    EXPECT_NEAR(s.Centroid.x, 540 - 150, 1e-2f);
}

}  // namespace
}  // namespace engine::test
