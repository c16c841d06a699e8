/*
 * Runs a round from shape selection to play. Start announces the first step, then either replays
 * the shape left by a loss or opens the selection panel; both ways lead to StartGame, which
 * creates the candy and marks the game started only if it is playable. The shape to replay is
 * static, so it outlives this controller.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::SugarHoneycomb {

SugarHoneycombController::SugarHoneycombController() {
    _gameTime = kGameTime;
    _updateTimePerSecond = true;
}

// Looks the number up afresh on each call, so the result is null if the catalog no longer has that
// shape.
const HoneycombData* SugarHoneycombController::TempData() const {
    return _tempData && _shapeInfoSO ? _shapeInfoSO->FindById(*_tempData) : nullptr;
}

void SugarHoneycombController::Start() {
    MiniGameController::Start();
    NextStep();
    engine::Ref<SugarHoneycombController> self = this;
    // The music's condition holds a Ref, so it turns false both at game over and once the
    // controller is gone.
    SoundManager::PlayAudioLoop.Raise(SoundType::Music_Honeycomb, [self] {
        const SugarHoneycombController* c = self.Get();
        return c && !c->IsGameOver();
    });
    if (_prevShape) {
        const HoneycombData* data = _shapeInfoSO ? _shapeInfoSO->FindById(*_prevShape) : nullptr;
        // Cleared before the attempt, so a shape that fails to start is not tried again next time;
        // only a new loss stores it again.
        _prevShape.reset();
        if (data) {
            ShowSelection(false);
            StartGame(data);
            // StartGame returns nothing, so the start flag tells whether it worked; if not,
            // control falls through to the selection panel.
            if (IsGameStart()) return;
        } else {
            engine::Log::Warning(
                "SugarHoneycomb: the shape to replay is no longer in the catalog; choose again");
        }
    }
    ShowSelection(true);
}

void SugarHoneycombController::ShowSelection(bool show) {
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    if (!ui) return;
    if (show) {
        ui->Show<PanelSelectShape>();
    } else {
        ui->Hide<PanelSelectShape>();
    }
}

void SugarHoneycombController::StartGame(const HoneycombData* data) {
    if (IsGameStart()) return;
    if (!data) data = _shapeInfoSO ? _shapeInfoSO->GetRandomUnlockedData() : nullptr;
    if (!data) {
        engine::Log::Error("SugarHoneycomb: no shape to play (the shape catalog is missing or empty)");
        return;
    }
    engine::GameObject* candy = engine::Templates::Instantiate(data->HoneycombPrefab(), GetGameObject());
    if (!candy) return;  // the unknown template is logged by Instantiate
    auto* honeycomb = candy->GetComponent<SugarHoneycomb::Honeycomb>();
    std::string reason = "its template has no Honeycomb at its root";
    if (!honeycomb || !honeycomb->IsPlayable(&reason)) {
        engine::Log::Error("SugarHoneycomb: shape {} ('{}') cannot be played: {}", data->Id(),
                           data->HoneycombPrefab(), reason);
        candy->SetActive(false);
        engine::GameObject::Destroy(candy);
        return;
    }
    // Set only after the candy has passed its checks, so a failed attempt leaves the game
    // unstarted and another shape can be chosen. The candy is stored before the event so that
    // listeners can already reach it.
    SetIsGameStart(true);
    _honeycomb = honeycomb;
    MiniGame::EventManager::OnGameStart.Raise();
    _tempData = data->Id();
}

void SugarHoneycombController::NextStep() {
    // Without listeners the count stays put too, so a step is never counted without being
    // announced.
    if (!EventManager::OnActiveStep.HasListeners()) return;
    ++_currentStep;
    EventManager::OnActiveStep.Raise(_currentStep);
}

void SugarHoneycombController::OnGameLose() {
    MiniGameController::OnGameLose();
    _prevShape = _tempData;
}

}  // namespace MiniGame::SugarHoneycomb
