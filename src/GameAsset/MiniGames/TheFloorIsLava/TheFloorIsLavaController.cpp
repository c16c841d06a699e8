#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::TheFloorIsLava {

namespace {
bool IsPlayer(const PlayerBase* character) {
    return character && character->GetGameObject()->CompareTag(TagHelper::PLAYER);
}
}  // namespace

void TheFloorIsLavaController::SetMapController(TheFloorIsLava::MapController* map) {
    _mapController = map;
}

int TheFloorIsLavaController::PlacesLeft() const {
    return std::max(0, _limitPlayerFinishChallenge - _totalPlayerFinish);
}

void TheFloorIsLavaController::Awake() {
    MiniGameController::Awake();
    // The lava bubbles until the game is decided.
    engine::Ref<TheFloorIsLavaController> self(this);
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Lava, [self] {
        const TheFloorIsLavaController* game = self.Get();
        return game && !game->IsGameOver();
    });
}

void TheFloorIsLavaController::OnEnable() {
    MiniGameController::OnEnable();
    MiniGame::EventManager::OnPlayerFinishChallenge.Subscribe(
        this, [this](PlayerBase* c) { OnPlayerFinishChallenge(c); });
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(this,
                                                        [this](PlayerBase* c) { OnPlayerEliminate(c); });
    // The stick and the jump button are pressed together.
    engine::Input::SetMultiTouchEnabled(true);
}

void TheFloorIsLavaController::OnDisable() {
    MiniGameController::OnDisable();
    MiniGame::EventManager::OnPlayerFinishChallenge.Unsubscribe(this);
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this);
    SoundManager::StopAudio.Raise(SoundType::SFX_Lava);
    engine::Input::SetMultiTouchEnabled(false);
}

void TheFloorIsLavaController::Update() {
    MiniGameController::Update();
    // The app's one-time switch turns multi-touch off at the first two-finger touch, which
    // here is the stick and the jump button together; the game keeps it on for itself.
    if (!engine::Input::MultiTouchEnabled()) engine::Input::SetMultiTouchEnabled(true);
}

void TheFloorIsLavaController::OnPlayerFinishChallenge(PlayerBase* character) {
    if (_totalPlayerFinish >= _limitPlayerFinishChallenge) {
        // No place is left for the player: the loss comes before the player's own controller
        // can claim a win for crossing the line (it does, right after this event).
        if (IsPlayer(character)) GameLose();
        return;
    }
    ++_totalPlayerFinish;
    engine::Log::Info("on player finish");
    if (IsPlayer(character)) {
        GameWin();
    } else if (_totalPlayerFinish == _limitPlayerFinishChallenge) {
        GameLose();
    }
}

void TheFloorIsLavaController::OnPlayerEliminate(PlayerBase* character) {
    if (IsPlayer(character)) GameLose();
}

void TheFloorIsLavaController::OnGameLose() {
    MiniGameController::OnGameLose();
    StopCharactersInPlay();
}

void TheFloorIsLavaController::OnGameOver() {
    MiniGameController::OnGameOver();
    StopCharactersInPlay();
}

void TheFloorIsLavaController::StopCharactersInPlay() {
    for (PlayerBase* character : _playersAlive) {
        // Eliminated characters keep the fall they are sinking in; finished ones are safe.
        if (!character || !character->IsAlive() || character->IsSafe()) continue;
        if (character->IsOnGround) {
            if (CharacterAnimController* anim = character->Anim())
                anim->ChangeCharacterState(CharacterState::IDLE);
        }
        character->Eliminate();
    }
}

}  // namespace MiniGame::TheFloorIsLava
