/*
 * Fits a character object with the physics body and the controller that a map needs. The body and
 * the controller are separate calls, so a map can take AddChickenBody alone and add its own
 * controller, as the glass bridge does. The two player functions add no body and differ in how
 * they move: by transform for the 3rd-person one, by rigid body for the top-down one.
 */
#include "Content/MiniGames/PlayerRig/PlayerRig.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"

namespace content {

engine::Rigidbody* AddChickenBody(engine::GameObject* character, float radius) {
    auto* body = character->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(1.1f);
    // Half the height, which puts the capsule's bottom at 0.55 - 0.55 = 0, so the object's origin
    // is at the feet. Change the height and the centre together.
    capsule->SetCenter({0.0f, 0.55f, 0.0f});
    return body;
}

using engine::GameObject;

Universal3rdPersonPlayerController* AddThirdPersonPlayer(GameObject* character, float moveSpeed,
                                                         engine::ParticleSystem* runDust) {
    auto* player = character->AddComponent<Universal3rdPersonPlayerController>();
    player->SetMoveSpeed(moveSpeed);
    player->SetMoveByRigidbody(false);
    GameObject* pivot = GameObject::Create("CameraDirection", character);
    // Created under the pivot, so turning the pivot carries the pointer round with it.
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
