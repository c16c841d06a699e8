// The skins' pictures and the dancing skin: each is photographed from the skin itself, into
// a texture the UI draws. Lifecycle checks run on the null renderer; the pixel checks render
// offscreen and read the pictures back through the UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Content/Skins/SkinStage.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinPreview.h"
#include "GameAsset/Skin/SkinRenderer.h"

namespace {

bool CameraIsDrawing(const engine::Camera* camera) {
    const engine::RenderSystem* system = engine::RenderSystem::Find();
    return system &&
           std::find(system->Cameras.begin(), system->Cameras.end(), camera) != system->Cameras.end();
}

void EveryPartOnLayer(engine::GameObject* object, int layer) {
    EXPECT_EQ(object->Layer(), layer) << object->Name();
    for (const auto& child : object->Children()) EveryPartOnLayer(child.get(), layer);
}

class SkinStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Renderer::InitNull();
        rt = std::make_unique<engine::Runtime>();
        engine::SaveStore::OpenInMemory();
        content::RegisterSkinTemplates();
        engine::SceneManager::RegisterScene("SkinStageTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SkinStageTest");
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        stage = content::BuildSkinStage(engine::GameObject::Create("GlobalObject"));
        rt->StepFrames(1);
    }
    void TearDown() override { rt.reset(); }

    std::unique_ptr<engine::Runtime> rt;
    content::SkinStage stage;
};

TEST_F(SkinStageTest, EachSkinIsPhotographedOnceAndOnlyItsTextureIsKept) {
    SkinPreview* booth = stage.Preview;
    const engine::Sprite crown = booth->Get("Skin_1");
    const engine::Sprite shades = booth->Get("Skin_2");
    EXPECT_NE(crown.Texture, 0u);
    EXPECT_NE(shades.Texture, 0u);
    EXPECT_NE(crown.Texture, shades.Texture) << "each skin has its own picture";
    EXPECT_EQ(crown.Size, glm::vec2(SkinPreview::kPixels));
    EXPECT_EQ(booth->Get("Skin_1").Texture, crown.Texture) << "asked again: the same picture";
    EXPECT_EQ(booth->PendingCount(), 2);

    rt->StepFrames(3);
    EXPECT_EQ(booth->PendingCount(), 0);
    EXPECT_EQ(booth->CachedCount(), 2);
    EXPECT_TRUE(booth->GetGameObject()->GetComponentsInChildren<CharacterAnimController>(true).empty())
        << "the posed models are gone once photographed";
    for (auto* camera : booth->GetGameObject()->GetComponentsInChildren<engine::Camera>(true)) {
        EXPECT_FALSE(CameraIsDrawing(camera)) << "a finished picture costs no more draws";
        EXPECT_NE(camera->TargetTexture(), 0u);
    }
    EXPECT_EQ(booth->Get("Skin_2").Texture, shades.Texture);
    EXPECT_EQ(booth->PendingCount(), 0) << "a cached picture is not taken again";

    // The catalog's preview sprite is this picture.
    const SkinInfo* skin = DataManager::Instance()->SkinInfoSO()->GetSkin(1);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->PreviewSpr().Texture, crown.Texture);
}

TEST_F(SkinStageTest, AnUnknownTemplateIsLoggedAndGivesNoPicture) {
    engine::LogCapture log;
    EXPECT_EQ(stage.Preview->Get("Skin_Nope").Texture, 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skin_Nope"));
    EXPECT_EQ(stage.Preview->CachedCount(), 0);
}

TEST_F(SkinStageTest, TheRendererFilmsOnlyWhileASkinIsShown) {
    SkinRenderer* renderer = SkinRenderer::Instance();
    ASSERT_EQ(renderer, stage.Renderer);
    engine::Camera* camera = renderer->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(renderer->Texture(), 0u);
    EXPECT_FALSE(CameraIsDrawing(camera)) << "nothing to film before the first skin";

    renderer->ShowSkin(3);
    rt->StepFrames(1);
    ASSERT_NE(renderer->SkinInstance(), nullptr);
    EXPECT_EQ(renderer->SkinInstance()->GetGameObject()->Name(), "Skin_3");
    EXPECT_EQ(renderer->SkinInstance()->CurrentState(), CharacterState::DANCE);
    EveryPartOnLayer(renderer->SkinInstance()->GetGameObject(), SkinRenderer::kPreviewLayer);
    EXPECT_TRUE(CameraIsDrawing(camera));
    EXPECT_EQ(camera->CullingMask, SkinRenderer::kPreviewMask) << "the camera sees the stage only";

    renderer->ShowSkin(-7);
    rt->StepFrames(1);
    ASSERT_NE(renderer->SkinInstance(), nullptr);
    EXPECT_EQ(renderer->SkinInstance()->GetGameObject()->Name(), "Skin_0")
        << "an unknown id shows the first skin";
    EXPECT_EQ(renderer->GetGameObject()->GetComponentsInChildren<CharacterAnimController>().size(), 1u);

    renderer->Clear();
    rt->StepFrames(1);
    EXPECT_EQ(renderer->SkinInstance(), nullptr);
    EXPECT_TRUE(renderer->GetGameObject()->GetComponentsInChildren<CharacterAnimController>(true).empty());
    EXPECT_FALSE(CameraIsDrawing(camera));
}

// ---- Pixels ----

class SkinPicturesTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        // The UI lays out for the screen size; here the screen is the small test picture.
        _screen = engine::Input::ScreenSize();
        engine::Input::SetScreenSize(engine::Renderer::PictureSize());
        engine::SaveStore::OpenInMemory();
        content::RegisterSkinTemplates();
        engine::SceneManager::RegisterScene("SkinPicturesTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SkinPicturesTest");
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        stage = content::BuildSkinStage(engine::GameObject::Create("GlobalObject"));
    }

    /// A magenta screen with the two textures side by side, each in a square.
    void ShowSideBySide(engine::TextureId left, engine::TextureId right) {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* back = engine::GameObject::Create("Back", canvas);
        engine::RectTransform::Of(back)->Stretch();
        back->AddComponent<engine::Image>()->SetColor({1.0f, 0.0f, 1.0f, 1.0f});
        for (const auto& [name, texture, x] :
             {std::tuple{"Left", left, 0.0f}, std::tuple{"Right", right, 0.5f}}) {
            auto* picture = engine::GameObject::Create(name, canvas);
            auto* rect = engine::RectTransform::Of(picture);
            rect->SetAnchors({x, 0.0f}, {x + 0.5f, 1.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
            picture->AddComponent<engine::RawImage>()->SetTexture(texture);
        }
    }
    /// The magenta background, also where the picture's soft edge blends into it.
    static bool IsMagenta(const glm::ivec4& p) {
        return p.g < 70 && p.r > 110 && p.b > 90 && std::abs(p.r - p.b) < 80;
    }

    /// The topmost and bottommost pixels of the half that are not background.
    std::pair<glm::ivec4, glm::ivec4> Extremes(int x0, int x1, int& covered) const {
        glm::ivec4 top{0}, bottom{0};
        int topY = -1, bottomY = _size.y;
        covered = 0;
        for (int y = 0; y < _size.y; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::ivec4 p = Pixel(x, y);
                if (IsMagenta(p)) continue;
                ++covered;
                if (y > topY) topY = y, top = p;
                if (y < bottomY) bottomY = y, bottom = p;
            }
        }
        return {top, bottom};
    }

    void TearDown() override {
        engine::Input::SetScreenSize(_screen);
        RenderFixture::TearDown();
    }

    content::SkinStage stage;
    glm::ivec2 _screen{720, 1280};
};

TEST_F(SkinPicturesTest, PicturesShowTheUprightSkinOnAClearBackground) {
    // The white classic chicken beside the black one in a top hat.
    const engine::Sprite classic = stage.Preview->Get("Skin_0");
    const engine::Sprite dark = stage.Preview->Get("Skin_5");
    for (auto* cam : stage.Preview->GetGameObject()->GetComponentsInChildren<engine::Camera>(true)) {
        const auto p = cam->GetTransform().Position();
        const auto f = cam->GetTransform().Forward();
        printf("cam %s pos %f %f %f fwd %f %f %f tex %u\n", cam->GetGameObject()->Parent()->Name().c_str(),
               p.x, p.y, p.z, f.x, f.y, f.z, cam->TargetTexture());
    }
    for (auto* m : stage.Preview->GetGameObject()->GetComponentsInChildren<CharacterAnimController>(true)) {
        const auto p = m->GetTransform().Position();
        printf("model pos %f %f %f layer %d\n", p.x, p.y, p.z, m->GetGameObject()->Layer());
    }
    _rt->StepFrames(3);
    ASSERT_EQ(stage.Preview->PendingCount(), 0);
    ShowSideBySide(classic.Texture, dark.Texture);
    Frame();

    const int half = _size.x / 2;
    EXPECT_TRUE(IsMagenta(Pixel(2, 2))) << "the picture's background is transparent";
    EXPECT_TRUE(IsMagenta(Pixel(half - 3, _size.y - 3)));
    int classicCovered = 0, darkCovered = 0;
    const auto [classicTop, classicBottom] = Extremes(0, half, classicCovered);
    Extremes(half, _size.x, darkCovered);
    const int area = half * _size.y;
    EXPECT_GT(classicCovered, area / 20) << "the chicken fills a fair part of its picture";
    EXPECT_LT(classicCovered, area / 2);
    EXPECT_GT(darkCovered, area / 20);
    // Upright: the red comb is the top of the picture, the orange feet its bottom.
    EXPECT_GT(classicTop.r, classicTop.g + 60) << "comb on top";
    EXPECT_GT(classicBottom.r, classicBottom.b + 60) << "feet at the bottom";
    EXPECT_GT(classicBottom.g, classicBottom.b) << "orange, not red";
    // The white chicken is brighter than the black one at the middle of its body.
    const int y = _size.y * 2 / 5;
    EXPECT_GT(Brightness(Pixel(half / 2, y)), Brightness(Pixel(half + half / 2, y)) + 200);
}

TEST_F(SkinPicturesTest, TheDancingSkinIsRenderedIntoTheRendererTexture) {
    stage.Renderer->ShowSkin(0);
    ShowSideBySide(stage.Renderer->Texture(), stage.Renderer->Texture());
    _rt->StepFrames(2);
    Frame();
    int covered = 0;
    Extremes(0, _size.x / 2, covered);
    EXPECT_GT(covered, _size.x * _size.y / 40) << "the chicken is in the renderer's picture";
}

}  // namespace
