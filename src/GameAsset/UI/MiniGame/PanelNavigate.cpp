#include "GameAsset/UI/MiniGame/PanelNavigate.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/UI/MiniGame/PanelPause.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/EventManager.h"
#include "MyLib/Util/UIHelper.h"

void PanelNavigate::OnClickPause() {
    UIHelper::SingleInteractUIWithEffect([] {
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            engine::Log::Error("PanelNavigate: this scene has no UIManager to show PanelPause");
            return;
        }
        ui->Show<PanelPause>();
    });
}

void PanelNavigate::OnEnable() {
    Global::EventManager::BlockUIRaycast.Subscribe(this, [this](bool block) { _uiBlocked = block; });
}

void PanelNavigate::OnDisable() {
    Global::EventManager::BlockUIRaycast.Unsubscribe(this);
}

void PanelNavigate::Update() {
    if (_uiBlocked || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Once the outcome is decided the result panels cover the bar, and a pause opened
    // under them would freeze the game out of sight.
    GamePlayManager* flow = GamePlayManager::Instance();
    MiniGameController* game = flow ? flow->GameController() : nullptr;
    if (!game || game->IsGameOver()) return;
    // A second Esc while paused leaves the panel as it is rather than replaying its show.
    UIManager* ui = UIManager::Instance();
    PanelPause* pause = ui ? ui->Get<PanelPause>() : nullptr;
    if (pause && pause->GetGameObject()->ActiveSelf()) return;
    OnClickPause();
}
