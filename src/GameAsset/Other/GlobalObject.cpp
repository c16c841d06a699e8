#include "GameAsset/Other/GlobalObject.h"

#include "GameAsset/MiniGames/EventManager.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"

void GlobalObject::OnEnable() {
    // The connectivity gate sits under the game layer, so its pause reaches the running
    // mini-game through here, with the gate as the requester.
    PanelNoInternet::OnGatePause.Subscribe(this, [this](bool pause) {
        const void* sender = _panelNoInternet ? static_cast<const void*>(_panelNoInternet) : this;
        MiniGame::EventManager::OnGamePause.Raise(sender, pause);
    });
}

void GlobalObject::OnDisable() { PanelNoInternet::OnGatePause.Unsubscribe(this); }
