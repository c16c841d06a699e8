/*
 * Hides the tutorial text when the game-start event fires, listening only while the panel is
 * enabled.
 */
#include "GameAsset/MiniGames/BreakingIce/UI/PanelInfo.h"

#include "GameAsset/MiniGames/EventManager.h"

namespace MiniGame::BreakingIce {

void PanelInfo::OnEnable() {
    PanelInfoBase::OnEnable();
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] {
        if (engine::GameObject* tutorial = _tutorialTxt.Get()) tutorial->SetActive(false);
    });
}

void PanelInfo::OnDisable() {
    PanelInfoBase::OnDisable();
    // The handler holds this panel, so it must not outlast the enabled time.
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
}

}  // namespace MiniGame::BreakingIce
