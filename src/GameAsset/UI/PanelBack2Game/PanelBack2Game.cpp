#include "GameAsset/UI/PanelBack2Game/PanelBack2Game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"

void PanelBack2Game::Configure(engine::Image* loadingFill, engine::RectTransform* loadingIcon,
                               engine::Text* percentLabel) {
    _loadingFill = loadingFill;
    _loadingIcon = loadingIcon;
    _percentLabel = percentLabel;
}

void PanelBack2Game::Awake() {
    ReadFillWidth();
}

void PanelBack2Game::ReadFillWidth() {
    if (_fillWidthRead) return;
    if (engine::Image* fill = _loadingFill.Get()) {
        _fillWidth = engine::RectTransform::Of(fill->GetGameObject())->LocalRect().Width();
        _fillWidthRead = true;
    }
}

bool PanelBack2Game::IsShowing() const {
    return GetGameObject()->ActiveInHierarchy();
}

float PanelBack2Game::FillAmount() const {
    return _loadingTime > 0.0f ? std::min(1.0f, _loadingInterval / _loadingTime) : 1.0f;
}

void PanelBack2Game::Show() {
    // Back from the background during the first loading: the loading screen is still up.
    if (!Static::FirstLoadingFinish) return;
    GetGameObject()->SetActive(true);
    ReadFillWidth();
    _loadingInterval = 0.0f;
    _isShowAOA = false;
    Place(0.0f);
}

void PanelBack2Game::OnEnable() {
    MiniGame::EventManager::OnGamePause.Raise(this, true);
}

void PanelBack2Game::OnDisable() {
    MiniGame::EventManager::OnGamePause.Raise(this, false);
}

void PanelBack2Game::Update() {
    if (GlobalObject* global = GlobalObject::Instance()) {
        if (PanelNoInternet* gate = global->GetPanelNoInternet(); gate && gate->IsShow()) return;
    }
    // Real time: the game's time scale is zero while this screen holds its pause.
    _loadingInterval += engine::Time::UnscaledDeltaTime();
    const float fill = FillAmount();
    Place(fill);
    if (!_isShowAOA && fill >= kOfferAOAAt) {
        _isShowAOA = true;
        if (AdsManager* ads = AdsManager::Instance(); ads && ads->IsCanShowAOA()) ads->ShowAOA(false);
    }
    if (fill >= 1.0f) GetGameObject()->SetActive(false);
}

void PanelBack2Game::Place(float fill) {
    if (engine::Image* image = _loadingFill.Get()) image->SetFillAmount(fill);
    if (engine::RectTransform* icon = _loadingIcon.Get())
        icon->SetAnchoredPosition({fill * _fillWidth, 0.0f});
    const int percent = static_cast<int>(std::floor(fill * 100.0f + 1e-4f));
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    if (engine::Text* label = _percentLabel.Get()) label->SetText(std::to_string(percent) + "%");
}
