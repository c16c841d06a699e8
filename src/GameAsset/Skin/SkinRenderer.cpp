#include "GameAsset/Skin/SkinRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "GameAsset/Skin/CharacterAnimController.h"

#include <string>

void SkinRenderer::ShowSkin(std::string_view skinTemplate) {
    if (auto* previous = _skinInstance.Get()) engine::GameObject::Destroy(previous->GetGameObject());
    _skinInstance.Reset();

    engine::GameObject* instance = engine::Templates::Instantiate(skinTemplate, GetGameObject());
    if (!instance) return;  // the engine has logged the unknown template
    auto* skin = instance->GetComponent<CharacterAnimController>();
    if (!skin) {
        engine::Log::Error("SkinRenderer: template '{}' has no CharacterAnimController on its root",
                           std::string(skinTemplate));
        engine::GameObject::Destroy(instance);
        return;
    }
    engine::Transform& t = instance->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * engine::Transform::Euler({0.0f, 180.0f, 0.0f}));
    _skinInstance = skin;
    skin->ChangeCharacterState(CharacterState::DANCE);
}

engine::TextureId SkinRenderer::Texture() const {
    const engine::Camera* camera = _camera.Get();
    return camera ? camera->TargetTexture() : 0;
}
