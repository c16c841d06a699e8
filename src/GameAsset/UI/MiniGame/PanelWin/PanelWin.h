// The win panel: pays the game's reward at once, offers three times the reward for a rewarded
// advert, carries the skin offer (UnlockSkinGroup), and leads to the next game of the visit,
// the home screen or the settings. Registered with the mini-game scene's UIManager.
#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PanelWin : public UIPanelBase {
public:
    /// Button handler: a rewarded advert that pays twice the reward again, once.
    void OnClickX3Reward();
    /// Button handler: the next unplayed game of the visit, or home with the game list.
    void OnClickContinue();
    void OnClickSetting();
    void OnClickHome();
    /// Places the content and the continue button for the organic or the advert layout.
    void SetUI();

    int CoinReward() const { return _coinReward; }
    bool IsX3Rewarded() const { return _isX3Rewarded; }
    bool IsX3IconPlaying() const { return _x3Tween.IsPlaying(); }

    static inline const std::string kPlacementX3 = "Panel_win_x3_level_coin";
    static inline const std::string kPlacementContinue = "Panel_win_continue";
    static inline const std::string kPlacementHome = "Back_home";
    /// Seconds of game time between the next game appearing and this panel hiding.
    static constexpr float kHideDelay = 0.5f;
    /// Seconds one turn of the x3 icon takes.
    static constexpr float kX3IconTurnSeconds = 1.2f;

    // Editor fields.
    void SetCoinRewardTxt(engine::Text* v) { _coinRewardTxt = v; }
    void SetCoinRewardX3Txt(engine::Text* v) { _coinRewardX3Txt = v; }
    void SetBtX3Reward(engine::Button* v) { _btX3Reward = v; }
    void SetX3Icon(engine::GameObject* v) { _x3Icon = v; }
    void SetMainContent(engine::GameObject* v) { _mainContent = v; }
    void SetBtnContinue(engine::GameObject* v) { _btnContinue = v; }
    void SetNative(engine::GameObject* v) { _native = v; }
    engine::Text* CoinRewardTxt() const { return _coinRewardTxt.Get(); }
    engine::Text* CoinRewardX3Txt() const { return _coinRewardX3Txt.Get(); }
    engine::Button* BtX3Reward() const { return _btX3Reward.Get(); }
    engine::GameObject* X3Icon() const { return _x3Icon.Get(); }
    engine::GameObject* MainContent() const { return _mainContent.Get(); }
    engine::GameObject* BtnContinue() const { return _btnContinue.Get(); }
    engine::GameObject* Native() const { return _native.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetNativeShown(bool shown);
    void PlayX3Icon();
    void StopX3Icon();
    engine::Routine IE_HideAfterNextGame();

    engine::Ref<engine::Text> _coinRewardTxt;
    engine::Ref<engine::Text> _coinRewardX3Txt;
    engine::Ref<engine::Button> _btX3Reward;
    engine::Ref<engine::GameObject> _x3Icon;
    engine::Ref<engine::GameObject> _mainContent;
    engine::Ref<engine::GameObject> _btnContinue;
    engine::Ref<engine::GameObject> _native;
    int _coinReward = 0;
    // Two rewarded requests can both end in a reward; the bonus is paid for one only.
    bool _isX3Rewarded = false;
    bool _isLeaving = false;   // continue or home was pressed on this opening
    bool _holdsBlock = false;  // the touch block raised for the next game's arrival
    engine::Tween _x3Tween;
};
