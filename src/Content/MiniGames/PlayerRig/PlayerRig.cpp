#include "Content/MiniGames/PlayerRig/PlayerRig.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"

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

UniversalTopDownPlayerController* AddTopDownPlayer(GameObject* character, float moveSpeed,
                                                   engine::ParticleSystem* runDust) {
    auto* player = character->AddComponent<UniversalTopDownPlayerController>();
    player->SetMoveSpeed(moveSpeed);
    player->SetMoveByRigidbody(true);
    player->SetSmokeRunFX(runDust);
    return player;
}

}  // namespace content
