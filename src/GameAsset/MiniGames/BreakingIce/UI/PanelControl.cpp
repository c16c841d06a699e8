/*
 * Listens for the shared game-start event while the panel is enabled and shows the top-down
 * controls when it fires.
 */
#include "GameAsset/MiniGames/BreakingIce/UI/PanelControl.h"

#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

namespace MiniGame::BreakingIce {

void PanelControl::OnEnable() {
    UIPanelBase::OnEnable();
    MiniGame::EventManager::OnGameStart.Subscribe(this, [] {
        // With no UI manager present the event is ignored.
        if (MiniGameUIManager* ui = MiniGameUIManager::Instance()) ui->Show<PanelUniversalTopDownControl>();
    });
}

void PanelControl::OnDisable() {
    UIPanelBase::OnDisable();
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
}

}  // namespace MiniGame::BreakingIce
