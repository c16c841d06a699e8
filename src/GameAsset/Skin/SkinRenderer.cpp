/*
 * Puts one skin instance under this object and lets the camera render only while that instance is
 * shown. Both ShowSkin overloads meet in the template one, which calls Clear() first, so a failure
 * at a later step leaves an empty stage with the camera off. The instance reference and the
 * camera's enabled state must change together.
 */
#include "GameAsset/Skin/SkinRenderer.h"

#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Light.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"

// Measures the angle from +z towards +x, hence atan2(x, z): a light direction of (1, -1, 0) gives
// 90 degrees. A nearly vertical light has no usable heading and gives 0.
float SkinRenderer::LightYaw() {
    const engine::Light* sun = engine::Light::Main();
    if (!sun) return 0.0f;
    const glm::vec3 d = sun->Direction();
    if (d.x * d.x + d.z * d.z < 1e-6f) return 0.0f;
    return glm::degrees(std::atan2(d.x, d.z));
}

void SkinRenderer::OnAwake() {
    // Nothing to film yet: the camera waits for the first skin.
    if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(_skinInstance.Get() != nullptr);
}

// May come before or after a skin is shown: the enabled state is taken from the instance, not
// assumed.
void SkinRenderer::SetCamera(engine::Camera* camera) {
    _camera = camera;
    if (!camera) return;
    camera->CullingMask = kPreviewMask;
    camera->SetEnabled(_skinInstance.Get() != nullptr);
}

void SkinRenderer::ShowSkin(std::string_view skinTemplate) {
    Clear();
    // The camera looks along the stage's +z: turned with the light, it sees the skin's lit face.
    GetTransform().SetEulerAngles({0.0f, LightYaw(), 0.0f});
    engine::GameObject* instance = engine::Templates::Instantiate(skinTemplate, GetGameObject());
    if (!instance) return;  // the engine has logged the unknown template
    auto* skin = instance->GetComponent<CharacterAnimController>();
    if (!skin) {
        engine::Log::Error("SkinRenderer: template '{}' has no CharacterAnimController on its root",
                           std::string(skinTemplate));
        engine::GameObject::Destroy(instance);
        return;
    }
    // Must reach the children too, since the camera's mask draws this one layer and parts left on
    // another would be missing.
    instance->SetLayerRecursively(kPreviewLayer);
    engine::Transform& t = instance->GetTransform();
    // Multiplied on the right, the half turn is about the model's own y axis and keeps whatever
    // rotation the template has.
    t.SetLocalRotation(t.LocalRotation() * engine::Transform::Euler({0.0f, 180.0f, 0.0f}));
    _skinInstance = skin;
    skin->ChangeCharacterState(CharacterState::DANCE);
    if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(true);
}

void SkinRenderer::ShowSkin(int skinId) {
    const DataManager* data = DataManager::Instance();
    const SkinInfo* skin = data && data->SkinInfoSO() ? data->SkinInfoSO()->GetSkin(skinId) : nullptr;
    if (!skin) {
        engine::Log::Error("SkinRenderer: no skin catalog to show skin id {} from", skinId);
        Clear();
        return;
    }
    ShowSkin(skin->SkinPrefab());
}

void SkinRenderer::Clear() {
    if (auto* previous = _skinInstance.Get()) engine::GameObject::Destroy(previous->GetGameObject());
    _skinInstance.Reset();
    if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(false);
}

engine::TextureId SkinRenderer::Texture() const {
    const engine::Camera* camera = _camera.Get();
    return camera ? camera->TargetTexture() : 0;
}
