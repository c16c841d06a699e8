#include "GameAsset/Skin/SkinPreview.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinRenderer.h"

namespace {
// Stages sit in a row far below every scene, apart enough that no camera sees its neighbour.
constexpr float kStageSpacing = 10.0f;
const glm::vec3 kFirstStage{0.0f, -2000.0f, 0.0f};
}  // namespace

engine::Sprite SkinPreview::Of(std::string_view skinTemplate) {
    SkinPreview* preview = Instance();
    return preview ? preview->Get(skinTemplate) : engine::Sprite{};
}

engine::Sprite SkinPreview::Get(std::string_view skinTemplate) {
    auto it = _shots.find(skinTemplate);
    if (it != _shots.end()) {
        const engine::Camera* camera = it->second.Camera.Get();
        // A restarted renderer forgets its textures: take the picture again.
        const bool alive = camera && camera->TargetTexture() != 0 &&
                           engine::Renderer::TextureSize(camera->TargetTexture()) != glm::ivec2(0);
        if (alive) return SpriteOf(it->second);
        if (auto* stage = it->second.Stage.Get()) engine::GameObject::Destroy(stage);
        _shots.erase(it);
    }
    Shot shot;
    const std::string name(skinTemplate);
    if (!Stage(name, shot)) return {};
    const engine::Sprite sprite = SpriteOf(shot);
    _shots.emplace(name, std::move(shot));
    return sprite;
}

bool SkinPreview::Stage(const std::string& skinTemplate, Shot& shot) {
    using engine::GameObject;
    if (!engine::Templates::Exists(skinTemplate)) {
        engine::Log::Error("SkinPreview: no skin template named '{}' to take a picture of", skinTemplate);
        return false;
    }
    GameObject* stage = GameObject::Create("Preview_" + skinTemplate, GetGameObject());
    stage->GetTransform().SetPosition(kFirstStage +
                                      glm::vec3(kStageSpacing * static_cast<float>(_nextSlot++), 0, 0));
    // The camera looks along the stage's -z; turned so, the light falls on the skin's face.
    stage->GetTransform().SetEulerAngles({0.0f, SkinRenderer::LightYaw() + 180.0f, 0.0f});

    GameObject* model = engine::Templates::Instantiate(skinTemplate, stage);
    if (!model || !model->GetComponent<CharacterAnimController>()) {
        engine::Log::Error("SkinPreview: template '{}' is not a skin (no CharacterAnimController)",
                           skinTemplate);
        GameObject::Destroy(stage);
        return false;
    }
    // A three-quarter view reads better than a flat front: the beak and one wing show.
    model->GetTransform().SetLocalEulerAngles({0.0f, -28.0f, 0.0f});
    model->SetLayerRecursively(SkinRenderer::kPreviewLayer);

    GameObject* eye = GameObject::Create("Camera", stage);
    eye->SetLayer(SkinRenderer::kPreviewLayer);
    engine::Transform& t = eye->GetTransform();
    // Framed from the feet to the tallest hat, with a little air around.
    t.SetLocalPosition({0.0f, 1.0f, 2.55f});
    t.LookAt(stage->GetTransform().Position() + glm::vec3(0.0f, 0.70f, 0.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->FieldOfView = 32.0f;
    camera->NearClipPlane = 0.1f;
    camera->FarClipPlane = 20.0f;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    // Transparent around the chicken, so the card's own colour shows through.
    camera->BackgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->CullingMask = SkinRenderer::kPreviewMask;
    camera->Depth = -10.0f;
    camera->SetTargetTexture(kPixels, kPixels);

    shot.Stage = stage;
    shot.Model = model;
    shot.Camera = camera;
    shot.LateUpdatesSeen = 0;
    return true;
}

engine::Sprite SkinPreview::SpriteOf(const Shot& shot) const {
    const engine::Camera* camera = shot.Camera.Get();
    if (!camera) return {};
    return engine::Sprite{camera->TargetTexture(),
                          {0.0f, 0.0f, 1.0f, 1.0f},
                          {static_cast<float>(kPixels), static_cast<float>(kPixels)}};
}

int SkinPreview::PendingCount() const {
    int pending = 0;
    for (const auto& [name, shot] : _shots) pending += shot.Model.Get() != nullptr ? 1 : 0;
    return pending;
}

void SkinPreview::LateUpdate() {
    for (auto& [name, shot] : _shots) {
        engine::GameObject* model = shot.Model.Get();
        if (!model) continue;
        if (++shot.LateUpdatesSeen < 2) continue;
        // The picture is in the texture: the camera stops and the model goes, the texture stays.
        if (engine::Camera* camera = shot.Camera.Get()) camera->SetEnabled(false);
        engine::GameObject::Destroy(model);
        shot.Model.Reset();
    }
}
