#include "GameAsset/Other/GlobalObject.h"

#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/UI/PanelBack2Game/PanelBack2Game.h"
#include "Korvo3rd/Ads/AdsManager.h"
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

void GlobalObject::Start() {
    // An advert that froze game time gives it back only when the running game's own
    // pause requesters (pause panel, resume screen, connectivity gate) are all gone.
    TimeScaleHold::SetGameHeldQuery([] {
        GamePlayManager* play = GamePlayManager::Instance();
        const MiniGameController* game = play ? play->GameController() : nullptr;
        return game && game->PauseRequesterCount() > 0;
    });
    // The advert policy decides when the resume screen shows (not after its own adverts).
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !_panelBack2Game) return;
    ads->SetResumeScreen([] {
        GlobalObject* global = GlobalObject::Instance();
        if (PanelBack2Game* panel = global ? global->GetPanelBack2Game() : nullptr) panel->Show();
    });
}
