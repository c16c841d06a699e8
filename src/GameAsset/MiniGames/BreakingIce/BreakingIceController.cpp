#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::BreakingIce {

BreakingIceController::BreakingIceController() : _waitCountDown(_mapCooldownTime) {}

void BreakingIceController::SetMapCooldownTime(float seconds) {
    _mapCooldownTime = seconds;
    _waitCountDown = seconds;
}

void BreakingIceController::OnEnable() {
    MiniGameController::OnEnable();
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(this,
                                                        [this](PlayerBase* c) { OnPlayerEliminate(c); });
}

void BreakingIceController::OnDisable() {
    MiniGameController::OnDisable();
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this);
}

void BreakingIceController::OnUpdate() {
    class MapController* map = _mapController;
    if (!map) return;
    // The count-down waits while the floor moves, and no cycle starts that would still be
    // running 2 s after the timer.
    if (map->InAction() || map->GetTotalActionTime() > _gameTime + kCycleOverrun) return;
    _waitCountDown -= engine::Time::DeltaTime();
    if (_waitCountDown <= 0.0f) {
        _waitCountDown = _mapCooldownTime;
        map->StartAction();
    }
}

void BreakingIceController::OnPlayerEliminate(PlayerBase* character) {
    if (character && character->GetGameObject()->CompareTag(TagHelper::PLAYER)) GameLose();
}

bool BreakingIceController::PlayerHasFallen() const {
    const PlayerBase* player = _player;
    if (!player || !player->IsAlive()) return true;
    // A zone over a hole disables the character that enters it; the water has not had it yet.
    // (The win disables everyone: by then the answer is decided.)
    if (!player->Enabled() && !player->IsSafe() && !IsGameOver()) return true;
    return player->GetTransform().Position().y < _floorTop - kFallenDepth;
}

void BreakingIceController::Timeup() {
    // A chicken already dropping through a hole at the bell is not standing on the ice.
    if (PlayerHasFallen()) {
        GameLose();
    } else {
        GameWin();
    }
}

void BreakingIceController::OnGameWin() {
    MiniGameController::OnGameWin();
    for (PlayerBase* character : _playersAlive) {
        if (!character) continue;
        character->SetEnabled(false);
        if (!character->IsAlive()) continue;
        // A disabled character no longer steers its body: stop it where it stands.
        if (auto* body = character->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity({0.0f, body->Velocity().y, 0.0f});
        }
        if (CharacterAnimController* skin = character->Anim())
            skin->ChangeCharacterState(CharacterState::DANCE);
    }
}

}  // namespace MiniGame::BreakingIce
