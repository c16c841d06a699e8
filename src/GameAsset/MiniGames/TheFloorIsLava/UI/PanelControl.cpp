#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelControl.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"
#include "MyLib/Util/UIHelper.h"

namespace MiniGame::TheFloorIsLava {

void PanelControl::OnEnable() {
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] {
        if (engine::GameObject* tutorial = _tutorial.Get()) tutorial->SetActive(false);
    });
    MiniGame::EventManager::OnGameOver.Subscribe(this, [] {
        if (MiniGameUIManager* ui = MiniGameUIManager::Instance()) {
            ui->Hide<PanelUniversalTopDownControl>();
            // Its jump and support buttons go with the stick: nothing is left to press.
            ui->Hide<PanelControl>();
        }
    });
}

void PanelControl::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

bool PanelControl::TutorialShown() const {
    const engine::GameObject* tutorial = _tutorial.Get();
    return tutorial && tutorial->ActiveSelf();
}

bool PanelControl::SupportUsed() const {
    const engine::Button* button = _supportBt.Get();
    return button && !button->Interactable();
}

void PanelControl::Update() {
    // Keys act only while the game's clock runs, as the stick's keys do.
    if (engine::Time::TimeScale() <= 0.0f) return;
    MiniGameController* game = RunningGame::Of(this);
    if (game && game->IsGameOver()) return;
    // The joystick panel jumps on space already; before the start, space also starts the
    // game, as this panel's jump button does.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && TutorialShown() && game) game->StartGame();
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) OnClickSupportButton();
}

void PanelControl::OnClickJump() {
    UIHelper::SingleInteractUI([this] {
        if (TutorialShown()) {
            if (MiniGameController* game = RunningGame::Of(this)) {
                game->StartGame();
            } else {
                engine::Log::Error("PanelControl: jump pressed but no floor is lava game is running");
            }
        }
        UniversalTopDownPlayerController::JumpEvent.Raise();
    });
}

void PanelControl::OnClickSupportButton() {
    UIHelper::SingleInteractUI([this] {
        // Once a game: the button stays greyed out after its press (and B does nothing then).
        if (SupportUsed()) return;
        UIHelper::PlayButtonSFXAndHaptic();
        auto* game = RunningGame::As<TheFloorIsLavaController>(this);
        TheFloorIsLava::MapController* map = game ? game->MapController() : nullptr;
        if (!map) {
            engine::Log::Error("PanelControl: support pressed but no floor is lava course is running");
            return;
        }
        if (engine::Button* button = _supportBt.Get()) button->SetInteractable(false);
        map->ActiveBridge();
        for (MoveDirection* waypoint : game->GetGameObject()->GetComponentsInChildren<MoveDirection>(true))
            waypoint->DisableJump();
    });
}

}  // namespace MiniGame::TheFloorIsLava
