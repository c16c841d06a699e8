/*
 * Runs a timed loading bar over the game. Show resets the elapsed time, Update adds to it and
 * turns it into a fill share, and at a full bar the object deactivates itself. The pause is tied
 * to OnEnable and OnDisable, so hiding the screen by another route releases it too.
 */
#include "GameAsset/UI/PanelBack2Game/PanelBack2Game.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/Util/GameServices.h"
#include "GameAsset/Util/Static.h"

void PanelBack2Game::Configure(engine::Image* loadingFill, engine::RectTransform* loadingIcon,
                               engine::Text* percentLabel) {
    _bar.Configure(loadingFill, loadingIcon, percentLabel);
}

void PanelBack2Game::Awake() {
    ReadFillWidth();
}

void PanelBack2Game::ReadFillWidth() {
    // Show tries again if the attempt in Awake did not succeed; after a success the width is not
    // read again.
    if (!_fillWidthRead) _fillWidthRead = _bar.ReadFillWidth();
}

bool PanelBack2Game::IsShowing() const {
    return GetGameObject()->ActiveInHierarchy();
}

float PanelBack2Game::FillAmount() const {
    // A loading time of zero or less counts as full, which also avoids the division.
    return _loadingTime > 0.0f ? std::min(1.0f, _loadingInterval / _loadingTime) : 1.0f;
}

void PanelBack2Game::Show() {
    // Back from the background during the first loading: the loading screen is still up.
    if (!Static::FirstLoadingFinish) return;
    GetGameObject()->SetActive(true);
    ReadFillWidth();
    _loadingInterval = 0.0f;
    _isShowAOA = false;
    _bar.Show(0.0f);
}

void PanelBack2Game::OnEnable() {
    MiniGame::EventManager::OnGamePause.Raise(this, true);
}

void PanelBack2Game::OnDisable() {
    MiniGame::EventManager::OnGamePause.Raise(this, false);
}

void PanelBack2Game::Update() {
    if (LoadingBar::IsHeldByOfflineGate()) return;
    // Real time: the game's time scale is zero while this screen holds its pause.
    _loadingInterval += engine::Time::UnscaledDeltaTime();
    const float fill = FillAmount();
    _bar.Show(fill);
    // With five seconds the offer comes at 4.5. It is tested before the hiding below, so a long
    // frame that jumps from 80% to full still makes it.
    if (!_isShowAOA && fill >= kOfferAOAAt) {
        _isShowAOA = true;
        GameServices::ShowAppOpenOnResume();
    }
    if (fill >= 1.0f) GetGameObject()->SetActive(false);
}
