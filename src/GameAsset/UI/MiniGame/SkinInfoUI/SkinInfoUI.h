// One skin card of the win panel's skin offer: either the purchase card (buy with coins) or
// the unlock card (a third of the skin per win, the rest by rewarded adverts). Unlocking a
// skin saves its flag and presents it on the scene's PanelUnlockSkin.
#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

class SkinInfo;

class SkinInfoUI : public engine::Component {
public:
    /// Shows the skin on the card; the unlock card also advances its progress by a third.
    void SetupUI(const SkinInfo* skinInfo, bool isUnlockSkin);
    /// Button handler: buys the skin when the balance covers its price.
    void OnClickBuy();
    /// Button handler: a rewarded advert that adds progress or unlocks the skin.
    void OnClickGet();
    /// Saves the skin as unlocked, closes the card's buttons and presents the skin.
    void UnlockSkin();

    const SkinInfo* GetSkinInfo() const { return _skinInfo; }
    bool IsUnlockCard() const { return _isUnlockSkin; }

    /// Progress added per win and per rewarded advert, in percent.
    static constexpr float kProgressStep = 33.0f;
    /// Progress from which the skin counts as complete.
    static constexpr float kProgressFull = 99.0f;
    static inline const std::string kPlacement = "Panel_win_unlock_skin";
    static inline const std::string kCaptionAdd = "Add 33%";
    static inline const std::string kCaptionFree = "Free";

    // Editor fields.
    void SetPreview(engine::Image* v) { _preview = v; }
    void SetBtPurchase(engine::Button* v) { _btPurchase = v; }
    void SetBtUnlock(engine::Button* v) { _btUnlock = v; }
    void SetPriceTxt(engine::Text* v) { _priceTxt = v; }
    void SetSkinNameTxt(engine::Text* v) { _skinNameTxt = v; }
    void SetFillProgress(engine::Image* v) { _fillProgress = v; }
    void SetProgressTxt(engine::Text* v) { _progressTxt = v; }
    void SetUnlockBtTxt(engine::Text* v) { _unlockBtTxt = v; }

    engine::Button* BtPurchase() const { return _btPurchase.Get(); }
    engine::Button* BtUnlock() const { return _btUnlock.Get(); }
    engine::Image* FillProgress() const { return _fillProgress.Get(); }
    engine::Text* ProgressTxt() const { return _progressTxt.Get(); }
    engine::Text* UnlockBtTxt() const { return _unlockBtTxt.Get(); }
    engine::Text* PriceTxt() const { return _priceTxt.Get(); }
    engine::Text* SkinNameTxt() const { return _skinNameTxt.Get(); }

private:
    void AddProgress();
    void ShowProgress(float progress);
    void SetButtonsInteractable(bool value);

    engine::Ref<engine::Image> _preview;
    engine::Ref<engine::Button> _btPurchase;
    engine::Ref<engine::Button> _btUnlock;
    engine::Ref<engine::Text> _priceTxt;
    const SkinInfo* _skinInfo = nullptr;
    engine::Ref<engine::Text> _skinNameTxt;
    engine::Ref<engine::Image> _fillProgress;
    engine::Ref<engine::Text> _progressTxt;
    engine::Ref<engine::Text> _unlockBtTxt;
    bool _isUnlockSkin = false;
};
