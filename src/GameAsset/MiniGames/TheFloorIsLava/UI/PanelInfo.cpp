/*
 * Shows how many finish places are taken. It counts the finish events itself instead of asking the
 * controller for its total, and reads only the limit from the running game, afresh for each update
 * of the label.
 */
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelInfo.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

namespace MiniGame::TheFloorIsLava {

int PanelInfo::Limit() const {
    const auto* game = RunningGame::As<TheFloorIsLavaController>(this);
    if (!game) {
        engine::Log::Error("PanelInfo '{}': no floor is lava game is running to count places for",
                           GetGameObject()->Name());
        // With a limit of zero, the first finish already counts as beyond the last place, so the
        // label is left alone.
        return 0;
    }
    return game->LimitPlayerFinishChallenge();
}

void PanelInfo::Start() {
    PanelInfoBase::Start();
    if (engine::Text* label = _playerFinishTxt.Get()) label->SetText(FormatCount(0, Limit()));
}

void PanelInfo::OnEnable() {
    PanelInfoBase::OnEnable();
    MiniGame::EventManager::OnPlayerFinishChallenge.Subscribe(
        this, [this](PlayerBase*) { OnPlayerFinishChallenge(); });
}

// The handler captures this panel, so the subscription ends with the disable; finishes raised
// while the panel is off aren't counted.
void PanelInfo::OnDisable() {
    PanelInfoBase::OnDisable();
    MiniGame::EventManager::OnPlayerFinishChallenge.Unsubscribe(this);
}

void PanelInfo::OnPlayerFinishChallenge() {
    // Counts before the limit check, so TotalPlayerFinish can pass the limit: with 8 places, a
    // ninth finish makes it 9 while the label keeps 8.
    ++_totalPlayerFinish;
    const int limit = Limit();
    // Finishes beyond the last place change nothing on the board.
    if (_totalPlayerFinish > limit) return;
    if (engine::Text* label = _playerFinishTxt.Get()) label->SetText(FormatCount(_totalPlayerFinish, limit));
}

}  // namespace MiniGame::TheFloorIsLava
