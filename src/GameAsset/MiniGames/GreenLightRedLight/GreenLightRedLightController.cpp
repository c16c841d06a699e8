/*
 * Judges the characters during red light and turns the player's fate into a win or a loss. The
 * light events open and close a catch window, and while it is open each update checks the
 * characters in _playersAlive for movement. Those caught are handed to EliminateManager, which
 * eliminates them later, one at a time. The elimination and finish events then come back here, and
 * only the player's decide the game.
 */
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"

#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelControl.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::GreenLightRedLight {

namespace {
// The tag tells the player from the bots, which share the PlayerBase type; null counts as not the
// player.
bool IsPlayer(const PlayerBase* character) {
    return character && character->GetGameObject()->CompareTag(TagHelper::PLAYER);
}
}  // namespace

void GreenLightRedLightController::OnEnable() {
    MiniGameController::OnEnable();
    EventManager::OnRedLightShow.Subscribe(this, [this] { OnRedLightShow(); });
    EventManager::OnGreenLightShow.Subscribe(this, [this](float time) { OnGreenLightShow(time); });
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(this,
                                                        [this](PlayerBase* c) { OnPlayerEliminate(c); });
    MiniGame::EventManager::OnPlayerFinishChallenge.Subscribe(
        this, [this](PlayerBase* c) { OnPlayerFinishChallenge(c); });
}

void GreenLightRedLightController::OnDisable() {
    MiniGameController::OnDisable();
    EventManager::OnRedLightShow.Unsubscribe(this);
    EventManager::OnGreenLightShow.Unsubscribe(this);
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this);
    MiniGame::EventManager::OnPlayerFinishChallenge.Unsubscribe(this);
}

// Both flags are needed: the first detection uses up the shield, while the protection outlasts it
// and covers the detections that follow at once.
void GreenLightRedLightController::ActiveShield() {
    _playerShieldEnable = true;
    _isPlayerProtected = true;
}

void GreenLightRedLightController::DisablePlayerProtect() {
    _isPlayerProtected = false;
}

void GreenLightRedLightController::OnRedLightShow() {
    // Cancelling first keeps a single timer pending. A red light that begins at 10.0 s opens the
    // window at 10.3 s.
    StopCoroutine(_graceRoutine);
    _graceRoutine = Invoke([this] { _eliminateModeEnable = true; }, kGraceTime);
}

void GreenLightRedLightController::OnGreenLightShow(float) {
    // A grace timer still pending from the last red light must not open a window now.
    StopCoroutine(_graceRoutine);
    _eliminateModeEnable = false;
}

void GreenLightRedLightController::OnUpdate() {
    if (_eliminateModeEnable) CatchMovingCharacters();
}

// Walks by index because caught characters are erased on the way, so the index advances only past
// those that stay. An entry leaves the list when it is tagged, not when it is eliminated, so it is
// not caught again in the next update.
void GreenLightRedLightController::CatchMovingCharacters() {
    EliminateManager* eliminator = EliminateManager::Instance();
    size_t i = 0;
    while (i < _playersAlive.size()) {
        PlayerBase* character = _playersAlive[i];
        if (!character || !character->IsAlive() || !character->IsMoving()) {
            ++i;
            continue;
        }
        if (IsPlayer(character)) {
            if (_playerShieldEnable) {
                _playerShieldEnable = false;
                // Without this delay a player still moving in the next update would be caught
                // right after the shield was spent. Detected 0.3 s into the red, the player is
                // covered until about 0.8 s and can be caught after that.
                Invoke([this] { DisablePlayerProtect(); }, kShieldProtectTime);
                ++i;
                continue;
            }
            if (_isPlayerProtected) {
                ++i;
                continue;
            }
        }
        if (eliminator) {
            // This only queues the character. Three caught in the same update fall roughly 0.1,
            // 0.2 and 0.3 s later if nobody else was waiting.
            eliminator->TagPlayer(character);
        } else {
            engine::Log::Error(
                "GreenLightRedLight: no EliminateManager in the game; '{}' was caught but stays",
                character->GetGameObject()->Name());
        }
        // The next character has moved into this index.
        _playersAlive.erase(_playersAlive.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GreenLightRedLightController::OnPlayerEliminate(PlayerBase* character) {
    // The sound plays for every character, but only the player's elimination schedules the loss.
    if (IsPlayer(character)) Invoke([this] { GameLose(); }, kLoseDelay);
    SoundManager::PlayAudio.Raise(SoundType::SFX_RG_Die);
}

void GreenLightRedLightController::OnPlayerFinishChallenge(PlayerBase* character) {
    if (IsPlayer(character)) GameWin();
}

void GreenLightRedLightController::OnGameOver() {
    MiniGameController::OnGameOver();
    if (EliminateManager* eliminator = EliminateManager::Instance()) {
        for (PlayerBase* character : _playersAlive) {
            // Tagging leaves _playersAlive untouched, so the loop can run over it directly.
            // Characters that are already safe are spared.
            if (character && character->IsAlive() && !character->IsSafe()) eliminator->TagPlayer(character);
        }
    }
    if (MiniGameUIManager* ui = MiniGameUIManager::Instance()) {
        ui->Hide<PanelUniversal3rdPersonControl>();
        ui->Hide<PanelControl>();
    }
}

}  // namespace MiniGame::GreenLightRedLight
