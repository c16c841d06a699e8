#include "Content/Skins/SkinStage.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "GameAsset/Skin/SkinPreview.h"
#include "GameAsset/Skin/SkinRenderer.h"

namespace content {

SkinStage BuildSkinStage(engine::GameObject* parent) {
    using engine::GameObject;
    SkinStage stage;

    GameObject* rendererObject = GameObject::Create("SkinRenderer", parent);
    rendererObject->SetLayer(SkinRenderer::kPreviewLayer);
    rendererObject->GetTransform().SetPosition({0.0f, -1000.0f, 0.0f});
    stage.Renderer = rendererObject->AddComponent<SkinRenderer>();

    // The skin is turned to face -z, so the camera stands on that side looking back at it.
    GameObject* eye = GameObject::Create("SkinCamera", rendererObject);
    eye->SetLayer(SkinRenderer::kPreviewLayer);
    engine::Transform& t = eye->GetTransform();
    // Framed from the feet to the top of a halo, with room for the dance's hops.
    t.SetLocalPosition({0.0f, 1.05f, -3.7f});
    t.LookAt(rendererObject->GetTransform().Position() + glm::vec3(0.0f, 0.68f, 0.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->FieldOfView = 30.0f;
    camera->NearClipPlane = 0.1f;
    camera->FarClipPlane = 20.0f;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    // Transparent: the panel behind the picture shows around the dancing chicken.
    camera->BackgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->Depth = -5.0f;
    camera->SetTargetTexture(kSkinRendererWidth, kSkinRendererHeight);
    stage.Renderer->SetCamera(camera);

    GameObject* booth = GameObject::Create("SkinPreview", parent);
    stage.Preview = booth->AddComponent<SkinPreview>();
    return stage;
}

}  // namespace content
