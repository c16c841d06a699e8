#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "RenderFixture.h"

#include <stb_image.h>

#include <filesystem>

namespace {

using namespace engine;
using rendertest::RenderFixture;

void AddQuad(DrawList2D& list, glm::vec2 lo, glm::vec2 hi, glm::vec4 color, TextureId texture = 0,
             glm::vec4 clip = {0, 0, 0, 0}) {
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(corners, uvs, color, texture, clip);
}

Camera* MakeCamera(glm::vec3 position, glm::vec3 target, CameraClearFlags clear = CameraClearFlags::Skybox) {
    auto* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    camera->ClearFlags = clear;
    camera->BackgroundColor = {0, 0, 0, 1};
    object->GetTransform().SetPosition(position);
    object->GetTransform().LookAt(target);
    return camera;
}

MeshRenderer* MakeMesh(std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 position = {0, 0, 0}) {
    auto* object = GameObject::Create("Mesh");
    object->GetTransform().SetPosition(position);
    return object->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
}

/// A camera filming layer 5 only, on a transparent background, into a 64x64 picture, with
/// an unlit green sphere on that layer in front of it, far from the scene's own camera.
struct PreviewStage {
    Camera* Preview = nullptr;
    MeshRenderer* Chicken = nullptr;
    TextureId Texture = 0;
};
PreviewStage MakePreviewStage() {
    PreviewStage stage;
    auto* previewObject = GameObject::Create("Preview Camera");
    stage.Preview = previewObject->AddComponent<Camera>();
    stage.Preview->ClearFlags = CameraClearFlags::SolidColor;
    stage.Preview->BackgroundColor = {0, 0, 0, 0};
    stage.Preview->CullingMask = 1u << 5;
    previewObject->GetTransform().SetPosition({100, 0, -3});
    previewObject->GetTransform().LookAt({100, 0, 0});
    stage.Texture = stage.Preview->SetTargetTexture(64, 64);
    stage.Chicken = MakeMesh(Mesh::Sphere(1.0f), {0, 1, 0, 1}, {100, 0, 0});
    stage.Chicken->Material()->Unlit = true;
    stage.Chicken->GetGameObject()->SetLayer(5);
    return stage;
}

TEST_F(RenderFixture, UiQuadsLandWhereTheyArePlacedInSortOrderAndClipped) {
    DrawList2D back, front, clipped;
    AddQuad(back, {20, 40}, {100, 200}, {1, 0, 0, 1});
    AddQuad(front, {60, 40}, {140, 200}, {0, 0, 1, 1});
    AddQuad(clipped, {0, 250}, {180, 300}, {0, 1, 0, 1}, 0, {0, 250, 90, 50});
    // Submitted front first: the sort order, not the call order, decides what is on top.
    Renderer::SubmitUI(front, 5);
    Renderer::SubmitUI(back, 1);
    Renderer::SubmitUI(clipped, 0);
    Frame();
    struct Case {
        const char* Where;
        int X, Y;
        glm::ivec4 Expected;
    } cases[] = {
        {"red only", 30, 100, {255, 0, 0, 255}},
        {"overlap: blue on top", 80, 100, {0, 0, 255, 255}},
        {"blue only", 130, 100, {0, 0, 255, 255}},
        {"outside every quad", 160, 20, {0, 0, 0, 255}},
        {"inside the clip", 40, 270, {0, 255, 0, 255}},
        {"clipped away", 140, 270, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        const glm::ivec4 p = Pixel(c.X, c.Y);
        EXPECT_NEAR(p.r, c.Expected.r, 1);
        EXPECT_NEAR(p.g, c.Expected.g, 1);
        EXPECT_NEAR(p.b, c.Expected.b, 1);
    }
    // Submissions last one frame.
    Frame();
    EXPECT_EQ(Pixel(30, 100), glm::ivec4(0, 0, 0, 255));
}

TEST_F(RenderFixture, UiTexturesAndFontAtlasAlpha) {
    // A 2x1 texture: left pixel yellow, right pixel cyan; and a one-channel atlas at half.
    const uint8_t rgba[] = {255, 255, 0, 255, 0, 255, 255, 255};
    const TextureId picture = Renderer::CreateTexture(2, 1, 4, rgba, false);
    const uint8_t coverage[] = {128};
    const TextureId atlas = Renderer::CreateTexture(1, 1, 1, coverage);
    ASSERT_NE(picture, 0u);
    ASSERT_NE(atlas, 0u);
    DrawList2D list;
    AddQuad(list, {0, 0}, {100, 50}, {1, 1, 1, 1}, picture);
    const glm::vec2 corners[4] = {{0, 100}, {100, 100}, {100, 150}, {0, 150}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(corners, uvs, {1, 1, 1, 1}, atlas, {0, 0, 0, 0}, true);
    Renderer::SubmitUI(list, 0);
    Frame();
    EXPECT_EQ(Pixel(20, 25), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(Pixel(80, 25), glm::ivec4(0, 255, 255, 255));
    EXPECT_NEAR(Pixel(50, 125).r, 128, 2);  // white at half coverage over black

    const uint8_t red[] = {255, 0, 0, 255};
    EXPECT_TRUE(Renderer::UpdateTexture(picture, 1, 0, 1, 1, red));
    EXPECT_FALSE(Renderer::UpdateTexture(picture, 2, 0, 1, 1, red));  // outside: refused
    Renderer::SubmitUI(list, 0);
    Frame();
    EXPECT_EQ(Pixel(80, 25), glm::ivec4(255, 0, 0, 255));
    Renderer::DestroyTexture(picture);
    Renderer::DestroyTexture(atlas);
    EXPECT_EQ(Renderer::TextureSize(picture), glm::ivec2(0));
}

TEST_F(RenderFixture, SkyGoesFromTopColourAboveToBottomColourBelow) {
    auto sky = SkyMaterial::Create({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    RenderSettings::SetSkybox(sky);
    MakeCamera({0, 0, 0}, {0, 0, 1});
    Frame();
    const glm::ivec4 top = Pixel(90, 315);
    const glm::ivec4 middle = Pixel(90, 160);
    const glm::ivec4 bottom = Pixel(90, 4);
    EXPECT_GT(top.r, 150);
    EXPECT_LT(top.b, 10);
    EXPECT_GT(bottom.b, 150);
    EXPECT_LT(bottom.r, 10);
    EXPECT_GT(middle.g, 240);  // the horizon, straight ahead
}

TEST_F(RenderFixture, LitFaceIsBrighterThanShadedFaceAndAmbientFollowsTheSky) {
    MakeCamera({0, 0, -4}, {0, 0, 0}, CameraClearFlags::SolidColor);
    auto* box = MakeMesh(Mesh::Box({1.5f, 1.5f, 1.5f}), {0.9f, 0.9f, 0.9f, 1});
    box->GetTransform().SetEulerAngles({0, 45, 0});  // two side faces in view, left and right
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->Color = {1, 1, 1};
    sun->GetTransform().LookAt(glm::vec3(-1, -0.3f, 0.2f));  // shining from +x, the viewer's left
    Frame();
    // Looking along +z, world +x is on the right of the picture, and the light travels toward
    // -x: the face turned toward +x, on the right, is lit.
    const glm::ivec4 right = Pixel(90 + 25, 160);
    const glm::ivec4 left = Pixel(90 - 25, 160);
    EXPECT_GT(Brightness(right), Brightness(left) + 60);
    EXPECT_GT(Brightness(left), 60);  // ambient keeps the shaded side visible

    // A red sky tints the shaded face only after the environment is recomputed.
    RenderSettings::SetSkybox(SkyMaterial::Create({1, 0, 0}, {1, 0, 0}, {1, 0, 0}));
    Frame();
    const glm::ivec4 stale = Pixel(90 - 25, 160);
    EXPECT_NEAR(stale.r - stale.b, left.r - left.b, 2);
    DynamicGI::UpdateEnvironment();
    Frame();
    const glm::ivec4 tinted = Pixel(90 - 25, 160);
    EXPECT_GT(tinted.r - tinted.b, 40);
}

TEST_F(RenderFixture, RenderTextureCameraShowsOnlyItsLayersInTheUi) {
    const PreviewStage stage = MakePreviewStage();
    const TextureId texture = stage.Texture;
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(Renderer::TextureSize(texture), glm::ivec2(64, 64));
    // On the default layer, in front of the preview camera, but not in its mask.
    auto* stranger = MakeMesh(Mesh::Box({0.5f, 0.5f, 0.5f}), {1, 0, 0, 1}, {100, 0, -1.5f});
    stranger->Material()->Unlit = true;

    DrawList2D list;
    AddQuad(list, {0, 0}, {180, 320}, {0.2f, 0.2f, 0.2f, 1});  // a grey panel
    AddQuad(list, {40, 100}, {140, 200}, {1, 1, 1, 1}, texture);
    Renderer::SubmitUI(list, 0);
    Frame();
    const glm::ivec4 centre = Pixel(90, 150);
    EXPECT_EQ(centre.g, 255);  // the green sphere, not the red box in front of it
    EXPECT_EQ(centre.r, 0);
    const glm::ivec4 corner = Pixel(42, 102);  // outside the sphere: the panel shows through
    EXPECT_NEAR(corner.r, 51, 2);
    EXPECT_NEAR(corner.g, 51, 2);
}

TEST_F(RenderFixture, AFilmedTargetKeepsItsPictureWithoutDepthAndDrawsAgainWithIt) {
    const PreviewStage stage = MakePreviewStage();
    const TextureId texture = stage.Texture;
    ASSERT_NE(texture, 0u);
    const auto frameWithPreview = [&] {
        DrawList2D list;
        AddQuad(list, {40, 100}, {140, 200}, {1, 1, 1, 1}, texture);
        Renderer::SubmitUI(list, 0);
        Frame();
    };
    frameWithPreview();
    ASSERT_EQ(Pixel(90, 150).g, 255);

    // Filmed: the camera stops and the depth buffer goes; the picture stays as it was.
    stage.Preview->SetEnabled(false);
    Renderer::ReleaseTargetDepth(texture);
    stage.Chicken->Material()->Color = {0, 0, 1, 1};
    frameWithPreview();
    EXPECT_EQ(Pixel(90, 150).g, 255);
    EXPECT_EQ(Pixel(90, 150).b, 0);

    // Filmed again: the target takes a depth buffer back and shows the new look.
    stage.Preview->SetEnabled(true);
    frameWithPreview();
    EXPECT_EQ(Pixel(90, 150).b, 255);
    EXPECT_EQ(Pixel(90, 150).g, 0);
}

TEST_F(RenderFixture, ScreenshotWritesThePictureAsPng) {
    DrawList2D list;
    AddQuad(list, {0, 0}, {180, 160}, {1, 0, 0, 1});  // the lower half red
    Renderer::SubmitUI(list, 0);
    Frame();
    const std::filesystem::path path = std::filesystem::path(FEATHER_RENDER_OUT_DIR) / "test-out" / "shot.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(Renderer::Screenshot(path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    const auto at = [&](int x, int yFromTop) { return data + (static_cast<size_t>(yFromTop) * w + x) * 4; };
    EXPECT_EQ(at(10, 310)[0], 255);  // near the bottom of the image: red
    EXPECT_EQ(at(10, 10)[0], 0);     // near the top: black
    stbi_image_free(data);

    LogCapture log;
    EXPECT_FALSE(Renderer::Screenshot("/proc/no-such-place/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-place"));
}

TEST_F(RenderFixture, SharedMeshKeepsEachRenderersMaterialAndTransparencyBlends) {
    MakeCamera({0, 0, -6}, {0, 0, 0}, CameraClearFlags::SolidColor);
    auto box = Mesh::Box({1.2f, 1.2f, 1.2f});
    // One mesh, three materials: drawn together, each keeps its own colour and place.
    const struct {
        float X;
        glm::vec4 Color;
    } boxes[] = {{-1.5f, {1, 0, 0, 1}}, {0.0f, {0, 1, 0, 1}}, {1.5f, {0, 0, 1, 1}}};
    for (const auto& b : boxes) MakeMesh(box, b.Color, {b.X, 0, 0})->Material()->Unlit = true;
    // Another mesh, so one of the two groups starts part way into the frame's instances.
    MakeMesh(Mesh::Sphere(0.5f), {1, 1, 0, 1}, {0, 1.6f, 0})->Material()->Unlit = true;
    // A half-transparent white pane in front of the blue box.
    auto* pane = MakeMesh(Mesh::Box({1.0f, 1.0f, 0.1f}), {1, 1, 1, 0.5f}, {1.5f, 0, -1.5f});
    pane->Material()->Transparent = true;
    pane->Material()->Unlit = true;
    Frame();
    const glm::ivec4 left = Pixel(90 - 69, 160), middle = Pixel(90, 160), right = Pixel(90 + 69, 160);
    EXPECT_EQ(left, glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(middle.g, 255);
    EXPECT_EQ(middle.r, 0);
    EXPECT_NEAR(right.r, 128, 2);  // white over blue at half
    EXPECT_EQ(right.b, 255);
    EXPECT_EQ(Pixel(90, 160 + 74), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(Renderer::Stats().MeshesDrawn, 5);
}

TEST_F(RenderFixture, EffectsFaceTheCameraAndShadowsDarkenTheGround) {
    auto* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, CameraClearFlags::SolidColor);
    camera->GetGameObject()->GetTransform().SetEulerAngles({0, 30, 0});  // any heading: billboards follow
    camera->GetGameObject()->GetTransform().SetPosition(glm::vec3(0) - camera->GetTransform().Forward() * 5.0f);
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->PlayOnAwake = false;
    ps->EmissionRate = 0.0f;
    ps->StartSpeed = {0, 0};
    ps->ShapeRadius = 0.0f;
    ps->StartSize = {1.5f, 1.5f};
    ps->StartLifetime = {5, 5};
    ps->StartColor = {1, 0, 0, 1};
    ps->Emit(1);
    Frame();
    const glm::ivec4 centre = Pixel(90, 160);
    EXPECT_GT(centre.r, 240);  // the middle of the soft disc is solid
    EXPECT_EQ(Pixel(90 + 60, 160).r, 0);  // and it is round, not a huge quad
    ps->Clear();

    // A trail left by an object moving across the view.
    auto* runner = GameObject::Create("Runner");
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->StartWidth = trail->EndWidth = 0.5f;
    trail->StartColor = trail->EndColor = {0, 1, 0, 1};
    trail->Time = 10.0f;
    for (int i = 0; i <= 20; ++i) {
        runner->GetTransform().SetPosition(glm::vec3(-1.5f + 0.15f * static_cast<float>(i), 0, 0));
        Frame();
    }
    EXPECT_GT(Pixel(90, 160).g, 240);
    EXPECT_EQ(Pixel(90, 160 + 60).g, 0);
}

TEST_F(RenderFixture, BlobShadowDarkensTheFloorUnderACharacter) {
    MakeCamera({0, 6, -0.01f}, {0, 0, 0}, CameraClearFlags::SolidColor);
    MakeMesh(Mesh::Plane(20, 20), {1, 1, 1, 1})->Material()->Unlit = true;
    auto* character = GameObject::Create("Character");
    character->GetTransform().SetPosition({0, 0.5f, 0});
    character->AddComponent<BlobShadow>()->Opacity = 0.6f;
    Frame();
    EXPECT_LT(Brightness(Pixel(90, 160)), 3 * 255 - 200);  // under it: darker
    EXPECT_EQ(Brightness(Pixel(10, 10)), 3 * 255);          // elsewhere: the white floor
}

TEST_F(RenderFixture, OneSidedPlaneShowsOnlyItsFrontFace) {
    auto* floor = MakeMesh(Mesh::Plane(10, 10), {1, 1, 1, 1});
    floor->Material()->Unlit = true;
    auto* camera = MakeCamera({0, 3, 0.01f}, {0, 0, 0}, CameraClearFlags::SolidColor);
    Frame();
    EXPECT_EQ(Pixel(90, 160), glm::ivec4(255, 255, 255, 255));  // from above: the floor
    camera->GetTransform().SetPosition({0, -3, 0.01f});
    camera->GetTransform().LookAt({0, 0, 0});
    Frame();
    EXPECT_EQ(Pixel(90, 160), glm::ivec4(0, 0, 0, 255));  // from below: culled
}

TEST_F(RenderFixture, OffscreenCullsMeshesOutsideTheView) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeMesh(Mesh::Box(), {1, 1, 1, 1}, {0, 0, 0});
    MakeMesh(Mesh::Box(), {1, 1, 1, 1}, {0, 0, -20});  // behind the camera
    MakeMesh(Mesh::Box(), {1, 1, 1, 1}, {50, 0, 0});   // far to the side
    Frame();
    EXPECT_EQ(Renderer::Stats().MeshesDrawn, 1);
    EXPECT_EQ(Renderer::Stats().MeshesCulled, 2);
}

TEST(NullRendererTest, TexturesKeepIdsAndScreenshotsFailClearly) {
    Renderer::InitNull();
    const TextureId a = Renderer::CreateTexture(16, 8, 4, nullptr);
    const TextureId b = Renderer::CreateTexture(4, 4, 1, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Renderer::TextureSize(a), glm::ivec2(16, 8));
    EXPECT_TRUE(Renderer::UpdateTexture(a, 8, 0, 8, 8, nullptr));
    EXPECT_FALSE(Renderer::UpdateTexture(a, 9, 0, 8, 8, nullptr));
    Renderer::DestroyTexture(a);
    EXPECT_EQ(Renderer::TextureSize(a), glm::ivec2(0));
    LogCapture log;
    EXPECT_FALSE(Renderer::Screenshot("never.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "never.png"));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
