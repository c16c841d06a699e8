/*
 * Pays and sets up the lose screen each time it is enabled, then leaves it by restart or home.
 * Both ways out share _isLeaving, so the first accepted tap wins, and both go on in a callback
 * handed to the interstitial. After a restart the panel stays up for a short wait with touches
 * blocked, and _holdsBlock records that OnDisable must lift the block if the wait is cut short.
 */
#include "GameAsset/UI/MiniGame/PanelLose/PanelLose.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/UI/MiniGame/Detail/ResultServices.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/EventManager.h"
#include "MyLib/Util/UIHelper.h"

void PanelLose::SetUI() {
    if (GameServices::IsUserOrganic()) return;
    ResultServices::HideBackfillBanner();
    ResultServices::ShowMediationBanner();
}

void PanelLose::OnEnable() {
    _isLeaving = false;
    SetUI();
    ResultServices::PlaySound(SoundType::SFX_Popup_Lose);
    ResultServices::RatingCheck();
    // Paid on opening, so a player who leaves at once still gets it.
    ResultServices::PayCoins(kLoseReward, "PanelLose");
    // OnSetting hides _native and OffSetting brings it back; for organic users the object is left
    // as it is.
    PanelSetting::OnSetting.Subscribe(this, [this] {
        if (!GameServices::IsUserOrganic()) ResultServices::SetActive(_native.Get(), false);
    });
    PanelSetting::OffSetting.Subscribe(this, [this] {
        if (!GameServices::IsUserOrganic()) ResultServices::SetActive(_native.Get(), true);
    });
}

void PanelLose::OnDisable() {
    // Taken down before its wait ended (the scene went home): the touches it blocked go back.
    if (_holdsBlock) {
        _holdsBlock = false;
        Global::EventManager::BlockUIRaycast.Raise(false);
    }
    PanelSetting::OnSetting.Unsubscribe(this);
    PanelSetting::OffSetting.Unsubscribe(this);
    if (!GameServices::IsUserOrganic()) ResultServices::ShowBackfillBanner(true);
}

void PanelLose::OnClickRestart() {
    UIHelper::SingleInteractUIWithEffect([this] {
        // Once the player is on the way out, a second tap (under the advert, say) would
        // start the game a second time over the first.
        if (_isLeaving) return;
        _isLeaving = true;
        ResultServices::LogGameEvent("_try_again");
        // The callback may run after the panel is gone. The Ref then gives null, and the replay
        // still starts because InitiateGame does not need the panel.
        engine::Ref<PanelLose> self(this);
        ResultServices::ShowInterstitial(
            [self] {
                GamePlayManager* play = GamePlayManager::Instance();
                if (!play) {
                    engine::Log::Error("PanelLose: no GamePlayManager in the scene; cannot restart");
                    return;
                }
                play->InitiateGame();
                PanelLose* panel = self.Get();
                if (!panel) return;
                Global::EventManager::BlockUIRaycast.Raise(true);
                // Set together with the block, so whichever comes first, the end of the wait or
                // OnDisable, knows there is a block to lift.
                panel->_holdsBlock = true;
                panel->StartCoroutine(panel->IE_HideAfterReplay());
            },
            kPlacementRestart);
    });
}

engine::Routine PanelLose::IE_HideAfterReplay() {
    co_await engine::WaitForSecondsRealtime(kHideDelay);
    // Cleared before Hide, whose callback now lifts the block; left set, it would make OnDisable
    // lift it as well.
    _holdsBlock = false;
    Hide([] { Global::EventManager::BlockUIRaycast.Raise(false); });
}

void PanelLose::OnClickSetting() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelSetting>();
    });
}

void PanelLose::OnClickHome() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (_isLeaving) return;
        _isLeaving = true;
        ResultServices::LogGameEvent("_home");
        // The callback captures nothing of the panel, so going home works even if the panel has
        // gone by then.
        ResultServices::ShowInterstitial([] { ResultServices::LoadHome("PanelLose"); }, kPlacementHome);
    });
}
