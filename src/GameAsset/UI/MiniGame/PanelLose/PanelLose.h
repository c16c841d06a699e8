// The lose panel: pays the consolation coins at once and leads to a replay of the same game,
// the home screen or the settings. Registered with the mini-game scene's UIManager.
#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PanelLose : public UIPanelBase {
public:
    /// Button handler: replays the same game behind an interstitial.
    void OnClickRestart();
    void OnClickSetting();
    void OnClickHome();
    /// The banners for the advert layout; organic users keep theirs.
    void SetUI();

    /// Coins paid for a lost game.
    static constexpr int kLoseReward = 20;
    static inline const std::string kPlacementRestart = "Panel_lose_restart";
    static inline const std::string kPlacementHome = "Back_home";
    /// Seconds of real time between the replay appearing and this panel hiding.
    static constexpr float kHideDelay = 0.5f;

    // Editor fields.
    void SetBtnRePlay(engine::GameObject* v) { _btnRePlay = v; }
    void SetNative(engine::GameObject* v) { _native = v; }
    engine::GameObject* Native() const { return _native.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IE_HideAfterReplay();

    bool _isLeaving = false;   // restart or home was pressed on this opening
    bool _holdsBlock = false;  // the touch block raised for the replay's arrival
    engine::Ref<engine::GameObject> _btnRePlay;
    engine::Ref<engine::GameObject> _native;
};
