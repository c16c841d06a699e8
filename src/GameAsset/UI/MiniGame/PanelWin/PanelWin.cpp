/*
 * Pays the game's reward whenever the win screen is enabled, then offers a rewarded advert that
 * tops it up to three times the amount. Continue and home share _isLeaving, so one exit is taken
 * per opening, and each goes on in an interstitial's callback. After continue, touches stay
 * blocked until the panel has hidden, with _holdsBlock marking a block OnDisable must lift. The
 * icon's tween is started on opening and killed on disable or destroy.
 */
#include "GameAsset/UI/MiniGame/PanelWin/PanelWin.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/UI/MiniGame/Detail/ResultServices.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/EventManager.h"
#include "MyLib/Util/UIHelper.h"

// Both branches set the scale and both positions in full, so nothing is left over from an earlier
// layout. Non-organic users get the content at 0.8 size and the continue button 200 units higher
// (-500 against -700), with both banners hidden.
void PanelWin::SetUI() {
    using ResultServices::SetLocalPosition;
    engine::GameObject* content = _mainContent.Get();
    if (GameServices::IsUserOrganic()) {
        if (content) content->GetTransform().SetLocalScale(glm::vec3(1.0f));
        SetLocalPosition(content, {0.0f, 50.0f, 0.0f});
        SetLocalPosition(_btnContinue.Get(), {0.0f, -700.0f, 0.0f});
    } else {
        if (content) content->GetTransform().SetLocalScale(glm::vec3(0.8f));
        SetLocalPosition(content, {0.0f, 100.0f, 0.0f});
        SetLocalPosition(_btnContinue.Get(), {0.0f, -500.0f, 0.0f});
        ResultServices::HideBackfillBanner();
        ResultServices::HideMediationBanner();
    }
}

// Shared by the skin and settings events in OnEnable: their "On" event hides _native and their
// "Off" event shows it again. Organic users' object is never touched.
void PanelWin::SetNativeShown(bool shown) {
    if (!GameServices::IsUserOrganic()) ResultServices::SetActive(_native.Get(), shown);
}

void PanelWin::OnEnable() {
    _isLeaving = false;
    SetUI();
    PanelUnlockSkin::OnUnlockSkin.Subscribe(this, [this] { SetNativeShown(false); });
    PanelUnlockSkin::OffUnlockSkin.Subscribe(this, [this] { SetNativeShown(true); });
    PanelSetting::OnSetting.Subscribe(this, [this] { SetNativeShown(false); });
    PanelSetting::OffSetting.Subscribe(this, [this] { SetNativeShown(true); });

    const GameManager* manager = GameManager::Instance();
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    if (!info) engine::Log::Warning("PanelWin: no mini-game is selected; paying the standard reward");
    // A default MiniGameInfo supplies the standard reward. The amount is kept in the field because
    // the x3 callback pays from it later.
    _coinReward = info ? info->GetReward() : MiniGameInfo().GetReward();
    ResultServices::PayCoins(_coinReward, "PanelWin");

    if (engine::Text* reward = _coinRewardTxt.Get()) reward->SetText(std::to_string(_coinReward));
    // The label shows the total, not the extra: a reward of 50 reads 150, of which 50 is paid here
    // and 100 after the advert.
    if (engine::Text* reward3 = _coinRewardX3Txt.Get()) reward3->SetText(std::to_string(3 * _coinReward));

    // An earlier opening may have used up the offer, so the flag, the button and the icon are all
    // put back.
    _isX3Rewarded = false;
    if (engine::Button* x3 = _btX3Reward.Get()) x3->SetInteractable(true);
    PlayX3Icon();
    ResultServices::PlaySound(SoundType::SFX_Popup_Win);
    ResultServices::RatingCheck();
}

void PanelWin::OnDisable() {
    // Taken down before its wait ended (the scene went home): the touches it blocked go back.
    if (_holdsBlock) {
        _holdsBlock = false;
        Global::EventManager::BlockUIRaycast.Raise(false);
    }
    if (!GameServices::IsUserOrganic()) ResultServices::ShowBackfillBanner(true);
    PanelUnlockSkin::OnUnlockSkin.Unsubscribe(this);
    PanelUnlockSkin::OffUnlockSkin.Unsubscribe(this);
    PanelSetting::OnSetting.Unsubscribe(this);
    PanelSetting::OffSetting.Unsubscribe(this);
    // The tween loops without end, so it has to be stopped here; the next opening starts a fresh
    // one.
    _x3Tween.Kill();
}

void PanelWin::OnDestroy() {
    _x3Tween.Kill();
}

void PanelWin::PlayX3Icon() {
    engine::GameObject* icon = _x3Icon.Get();
    if (!icon) return;
    // The old tween goes first, or two would turn the same icon; the rotation is then reset so
    // that each turn starts upright.
    _x3Tween.Kill();
    icon->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A full turn clockwise, over and over, on real time so it also turns under a pause.
    _x3Tween = engine::Tween::LocalRotate(&icon->GetTransform(), {0.0f, 0.0f, -360.0f}, kX3IconTurnSeconds,
                                          engine::RotateMode::FastBeyond360)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetUpdate(true);
}

// Only pauses the tween, leaving the kill to OnDisable or the next PlayX3Icon, and sets the icon
// upright instead of at the angle it had reached.
void PanelWin::StopX3Icon() {
    _x3Tween.Pause();
    if (engine::GameObject* icon = _x3Icon.Get())
        icon->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PanelWin::OnClickX3Reward() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (_isX3Rewarded) return;
        engine::Ref<PanelWin> self(this);
        ResultServices::ShowRewarded(
            [self] {
                PanelWin* panel = self.Get();
                // The flag is checked again because it is set only here: two taps could both pass
                // the first check before either advert has paid, and the second callback must not
                // pay again.
                if (!panel || panel->_isX3Rewarded) return;
                panel->_isX3Rewarded = true;
                // Twice, not three times, as OnEnable has already paid the single reward.
                ResultServices::PayCoins(2 * panel->_coinReward, "PanelWin x3");
                if (engine::Button* x3 = panel->_btX3Reward.Get()) x3->SetInteractable(false);
                panel->StopX3Icon();
            },
            kPlacementX3);
    });
}

void PanelWin::OnClickContinue() {
    UIHelper::SingleInteractUIWithEffect([this] {
        // Once the player is on the way out, a second tap (under the advert, say) would
        // chain a second game over the first.
        if (_isLeaving) return;
        // Set before the advert is asked for, so taps made while it is pending are ignored; the
        // next OnEnable clears it.
        _isLeaving = true;
        engine::Ref<PanelWin> self(this);
        ResultServices::ShowInterstitial(
            [self] {
                GamePlayManager* play = GamePlayManager::Instance();
                if (!play) {
                    engine::Log::Error("PanelWin: no GamePlayManager in the scene; cannot continue");
                    return;
                }
                // False: the home scene is loading with the game list, and this panel goes with it.
                if (!play->StartGameRandom()) return;
                // The next game has already started at this point; the panel is needed only for
                // the block and the delayed hide.
                PanelWin* panel = self.Get();
                if (!panel) return;
                Global::EventManager::BlockUIRaycast.Raise(true);
                panel->_holdsBlock = true;
                panel->StartCoroutine(panel->IE_HideAfterNextGame());
            },
            kPlacementContinue);
    });
}

engine::Routine PanelWin::IE_HideAfterNextGame() {
    co_await engine::WaitForSeconds(kHideDelay);
    // From here Hide's callback lifts the block. With the flag still set, OnDisable could lift it
    // too.
    _holdsBlock = false;
    Hide([] { Global::EventManager::BlockUIRaycast.Raise(false); });
}

void PanelWin::OnClickSetting() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelSetting>();
    });
}

void PanelWin::OnClickHome() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (_isLeaving) return;
        _isLeaving = true;
        ResultServices::LogGameEvent("_home");
        // LoadHome is a free function, so this callback needs no Ref to the panel, unlike the one
        // for continue.
        ResultServices::ShowInterstitial([] { ResultServices::LoadHome("PanelWin"); }, kPlacementHome);
    });
}
