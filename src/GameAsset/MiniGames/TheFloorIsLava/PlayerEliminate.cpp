#include "GameAsset/MiniGames/TheFloorIsLava/PlayerEliminate.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::TheFloorIsLava {

void PlayerEliminate::Start() {
    if (const auto* character = GetGameObject()->GetComponent<PlayerBase>()) _anim = character->Anim();
    // Out of the simulation: the lava holds the character, it falls no further and nothing
    // meets it any more (its colliders would otherwise be tested against the lava all the way
    // down). The body is switched off rather than destroyed, since the character's own code
    // keeps a pointer to it.
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
    // By index over the object's own list: no copy of it in play (switching a collider off
    // adds or removes no component).
    const auto& components = GetGameObject()->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* collider = dynamic_cast<engine::Collider*>(components[i].get()))
            collider->SetEnabled(false);
    }
    if (CharacterAnimController* anim = _anim.Get()) anim->ChangeCharacterState(CharacterState::FALL);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Lava_Burn);
}

void PlayerEliminate::Update() {
    const float dt = engine::Time::DeltaTime();
    _sinkTime -= dt;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() - transform.Up() * (kSinkSpeed * dt));
    if (_sinkTime <= 0.0f) GetGameObject()->SetActive(false);
}

}  // namespace MiniGame::TheFloorIsLava
