#include "Content/MiniGames/PlayerRig/PlayerRig.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"

namespace content {

using engine::GameObject;

Universal3rdPersonPlayerController* AddThirdPersonPlayer(GameObject* character, float moveSpeed,
                                                         engine::ParticleSystem* runDust) {
    auto* player = character->AddComponent<Universal3rdPersonPlayerController>();
    player->SetMoveSpeed(moveSpeed);
    player->SetMoveByRigidbody(false);
    GameObject* pivot = GameObject::Create("CameraDirection", character);
    GameObject* pointer = GameObject::Create("DirectionPointer", pivot);
    player->SetCameraDirection(&pivot->GetTransform());
    player->SetDirectionPointer(&pointer->GetTransform());
    player->SetSmokeRunFX(runDust);
    return player;
}

engine::Camera* AddMainCamera(GameObject* parent, const glm::vec3& localPosition, const glm::vec3& lookAt,
                              float fieldOfView, float farClipPlane) {
    GameObject* object = GameObject::Create("Main Camera", parent);
    object->SetTag("MainCamera");
    object->GetTransform().SetLocalPosition(localPosition);
    object->GetTransform().LookAt(lookAt);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->FieldOfView = fieldOfView;
    camera->FarClipPlane = farClipPlane;
    return camera;
}

}  // namespace content
