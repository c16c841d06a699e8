// The kit's look, rendered offscreen: the showcase scene (sky, lit low-poly props, a red-headed
// card with text and buttons, the coin counter) read back and checked at known places.
#include "Content/UI/Kit/KitShowcase.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UI.h"
#include "Engine/Render/RenderFixture.h"  // tests/Engine/Render

namespace {

using rendertest::RenderFixture;

class KitShowcaseRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        rendertest::StartOffscreen(360, 640);  // a phone-shaped frame, after the fixture's default
        engine::Input::SetScreenSize({360, 640});
    }
    void TearDown() override {
        RenderFixture::TearDown();
        engine::Input::SetScreenSize({720, 1280});
    }
    glm::ivec4 At(const char* path, glm::vec2 offset = {0, 0}) {
        engine::GameObject* object = engine::UI::FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return glm::ivec4(0);
        const glm::vec2 c = *engine::UI::ScreenCenter(object) + offset;
        return Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    }
};

TEST_F(KitShowcaseRenderTest, PanelTextButtonsAndLitWorldLandWhereTheyBelong) {
    content::ui::RegisterKitShowcase();
    engine::SceneManager::LoadScene(content::ui::kKitShowcaseScene);
    _rt->StepSeconds(0.6f);  // past the pop
    Frame();

    const glm::ivec4 sky = Pixel(180, 630);
    EXPECT_GT(sky.b, sky.r + 20);  // blue above, even under the dim backdrop
    const glm::ivec4 header = At("Card/Face/Header", {-120, 0});
    EXPECT_GT(header.r, 200);
    EXPECT_LT(header.g, 110);  // the red band
    const glm::ivec4 face = At("Card/Face", {-125, 0});  // the margin left of the buttons
    EXPECT_GT(Brightness(face), 700);  // warm white card
    const glm::ivec4 play = At("Card/Face/ButtonPlay", {-90, -10});
    EXPECT_GT(play.g, play.r + 60);  // green face beside the caption
    const glm::ivec4 quit = At("Card/Face/ButtonQuit", {-90, -10});
    EXPECT_GT(quit.r, quit.g + 80);
    const glm::ivec4 coin = At("CoinCounter/Icon");
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 100);  // gold, not dimmed by the backdrop

    // The title's letters: white strokes with dark outlines across the middle of the band.
    engine::GameObject* title = engine::UI::FindObject("Card/Face/Header/Title");
    ASSERT_NE(title, nullptr);
    const engine::UIRect band = engine::RectTransform::Find(title)->WorldRect();
    int white = 0, dark = 0;
    for (int x = static_cast<int>(band.Min.x); x < static_cast<int>(band.Max.x); ++x) {
        const glm::ivec4 p = Pixel(x, static_cast<int>(band.Center().y));
        if (Brightness(p) > 720) ++white;
        if (Brightness(p) < 200) ++dark;
    }
    EXPECT_GT(white, 5);
    EXPECT_GT(dark, 5);

    // The lit lawn below the card.
    const glm::ivec4 ground = Pixel(180, 20);
    EXPECT_GT(ground.g, ground.r + 20);
    EXPECT_GT(ground.g, ground.b + 20);
}

}  // namespace
