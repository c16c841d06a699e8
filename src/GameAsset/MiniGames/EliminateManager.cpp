#include "GameAsset/MiniGames/EliminateManager.h"

#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/PlayerBase.h"

void EliminateManager::Awake() {
    Singleton<EliminateManager>::Awake();
    // Room for a whole crowd caught at once, so catching one never allocates in play.
    _taggedPlayers.reserve(128);
    _taggedPlayers.clear();
    _coolDownTime = _intervalEliminateTime;
}

void EliminateManager::TagPlayer(PlayerBase* player) {
    if (!player || player->IsTagged || player->IsSafe()) return;
    player->IsTagged = true;
    _taggedPlayers.emplace_back(player);
    SetEnabled(true);
}

void EliminateManager::Update() {
    if (_taggedPlayers.empty()) {
        SetEnabled(false);
        return;
    }
    _coolDownTime -= engine::Time::DeltaTime();
    // The tolerance absorbs float drift, so 0.1 s of 0.01 s frames is ten frames, not eleven.
    if (_coolDownTime > 1e-5f) return;
    engine::Ref<PlayerBase> oldest = _taggedPlayers.front();
    _taggedPlayers.erase(_taggedPlayers.begin());
    // A character destroyed while waiting (its game replaced) is simply dropped.
    if (PlayerBase* player = oldest.Get()) player->Eliminate();
    _coolDownTime = _intervalEliminateTime;
}

