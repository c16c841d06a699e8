/*
 * Keeps a mini-game's info labels current from two events. Start takes the number of living
 * characters once, as both the total and the current count. From then on each elimination event
 * lowers the current count by one, and each time event rewrites the clock. The subscriptions last
 * from OnEnable to OnDisable, so events raised in between are the ones that reach the labels.
 */
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

#include <fmt/format.h>

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"

namespace {

// The panel sits in its mini-game's template, whose root carries the controller; a panel
// placed elsewhere counts the characters of the game the game flow is running.
MiniGameController* RunningController(const engine::Component& panel) {
    if (auto* own = panel.GetGameObject()->GetComponentInParent<MiniGameController>()) return own;
    GamePlayManager* flow = GamePlayManager::Instance();
    return flow ? flow->GameController() : nullptr;
}

}  // namespace

std::string PanelInfoBase::FormatTime(float seconds) {
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    // Seconds are what is left after the whole minutes: 125.4 gives 2 minutes and 5.4, which
    // rounds to 5, so "02:05".
    int secs = static_cast<int>(RoundHalfToEven(seconds - 60.0 * minutes));
    // 59.6 s rounds to a whole minute: show 01:00, never 00:60.
    if (secs >= 60) {
        minutes += secs / 60;
        secs %= 60;
    }
    return fmt::format("{:02}:{:02}", minutes, secs);
}

std::string PanelInfoBase::FormatCount(int current, int total) {
    return fmt::format("{}/{}", current, total);
}

void PanelInfoBase::Start() {
    // Without a count label no controller is looked up, so a missing one is not logged either.
    if (!_playerCountTxt) return;
    MiniGameController* controller = RunningController(*this);
    if (!controller) {
        engine::Log::Error("{} on '{}': no running mini-game controller to count the characters of",
                           TypeName(), GetGameObject()->Name());
    } else {
        _totalPlayer = _currentPlayer = static_cast<int>(controller->PlayersAlive().size());
    }
    // Also reached without a controller; counts still at their defaults then read "0/0".
    ShowCount();
}

void PanelInfoBase::OnEnable() {
    MiniGame::EventManager::OnUpdateTimeRemain.Subscribe(this, [this](float t) { OnUpdateTimeRemain(t); });
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(this,
                                                        [this](PlayerBase* p) { OnPlayerEliminate(p); });
}

void PanelInfoBase::OnDisable() {
    MiniGame::EventManager::OnUpdateTimeRemain.Unsubscribe(this);
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this);
}

void PanelInfoBase::OnUpdateTimeRemain(float newTime) {
    if (engine::Text* label = _timeRemainTxt.Get()) label->SetText(FormatTime(newTime));
}

// The player passed in is not looked at: each event takes one off, so "6/8" becomes "5/8".
void PanelInfoBase::OnPlayerEliminate(PlayerBase*) {
    if (!_playerCountTxt) return;
    --_currentPlayer;
    ShowCount();
}

void PanelInfoBase::ShowCount() {
    if (engine::Text* label = _playerCountTxt.Get())
        label->SetText(FormatCount(_currentPlayer, _totalPlayer));
}
