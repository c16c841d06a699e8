/*
 * Fills one skin card and handles its two ways to a skin: paying coins or collecting progress.
 * Progress is kept in Static rather than in the card, so it carries over between openings, and
 * SetupUI on an unlock card already advances it. SetupUI has to come first, since the click
 * handlers change nothing until a skin is set. Both can end in UnlockSkin, which records the
 * unlock before it opens the panel.
 */
#include "GameAsset/UI/MiniGame/SkinInfoUI/SkinInfoUI.h"

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/UI/MiniGame/Detail/ResultServices.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "GameAsset/Util/Static.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/UIHelper.h"

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

}  // namespace

void SkinInfoUI::SetupUI(const SkinInfo* skinInfo, bool isUnlockSkin) {
    // A null skin leaves the card as it was, with the skin it showed before, and adds no progress.
    if (!skinInfo) {
        engine::Log::Error("SkinInfoUI '{}': no skin to show", GetGameObject()->Name());
        return;
    }
    _skinInfo = skinInfo;
    _isUnlockSkin = isUnlockSkin;
    if (engine::Image* preview = _preview.Get()) {
        // Without a photo of the skin (no preview booth in this run) the built picture stays.
        const engine::Sprite sprite = skinInfo->PreviewSpr();
        if (sprite.Texture != 0) {
            preview->SetSprite(sprite);
            preview->SetColor(glm::vec4(1.0f));
        }
    }
    if (engine::Text* price = _priceTxt.Get()) price->SetText(std::to_string(skinInfo->Price()));
    if (engine::Text* name = _skinNameTxt.Get()) name->SetText(skinInfo->Name());
    // UnlockSkin switches both buttons off, so a card reused for another skin needs them back on.
    SetButtonsInteractable(true);

    SetShown(_btPurchase.Get(), !isUnlockSkin);
    SetShown(_btUnlock.Get(), isUnlockSkin);
    SetShown(_fillProgress.Get(), isUnlockSkin);
    // Every opening of the win panel brings the progressive skin one third closer.
    if (isUnlockSkin) AddProgress();
}

void SkinInfoUI::AddProgress() {
    float progress = Static::UnlockSkinProgress();
    // A finished round starts over before the step is added, so from zero the saved values run 33,
    // 66, 99 and then 33 again.
    if (progress >= kProgressFull) progress = 0.0f;
    progress += kProgressStep;
    Static::SetUnlockSkinProgress(progress);
    ShowProgress(progress);
}

void SkinInfoUI::ShowProgress(float progress) {
    engine::Image* fill = _fillProgress.Get();
    engine::Text* label = _progressTxt.Get();
    if (progress < kProgressFull) {
        // The fill covers what is still missing: 0.67 at 33 and 0.34 at 66. From 99 on the branch
        // below clears it.
        if (fill) fill->SetFillAmount(1.0f - progress / 100.0f);
        if (label) {
            label->SetText(fmt::format("{:g}%", progress));
            label->GetGameObject()->SetActive(true);
        }
    } else {
        if (fill) fill->SetFillAmount(0.0f);
        if (label) label->GetGameObject()->SetActive(false);
    }
    if (engine::Text* caption = _unlockBtTxt.Get()) {
        // At 33 an advert only adds a step; at 66 or 99 the next one unlocks the skin, since
        // OnClickGet tests the same 66.
        caption->SetText(progress > 0.0f && progress < 66.0f ? kCaptionAdd : kCaptionFree);
    }
}

void SkinInfoUI::OnClickBuy() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (!_skinInfo || _skinInfo->IsUnlocked()) return;
        DataManager* data = DataManager::Instance();
        CurrencyData* currency = data ? data->CurrencyData() : nullptr;
        if (!currency) {
            engine::Log::Error("SkinInfoUI: no coin record; skin {} cannot be bought", _skinInfo->Id());
            return;
        }
        // The refused charge is how a sale the player cannot afford does nothing.
        if (currency->Coin() < _skinInfo->Price() || !currency->UpdateCoin(-_skinInfo->Price(), 0.0f)) return;
        UnlockSkin();
        ResultServices::LogGameEvent("_buy");
    });
}

void SkinInfoUI::OnClickGet() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (!_skinInfo) return;
        // The advert can outlast this card, so the callback holds a Ref and looks the card up
        // again instead of using this.
        engine::Ref<SkinInfoUI> self(this);
        const SkinInfo* skin = _skinInfo;
        ResultServices::ShowRewarded(
            [self, skin] {
                SkinInfoUI* card = self.Get();
                // The reward may land after the card moved on or the skin was claimed already.
                if (!card || card->_skinInfo != skin || skin->IsUnlocked()) return;
                // 66 is enough because this advert stands for the last step: 66 plus 33 would
                // reach 99. Progress is cleared so that the next skin starts from zero.
                if (Static::UnlockSkinProgress() >= 66.0f) {
                    Static::SetUnlockSkinProgress(0.0f);
                    card->UnlockSkin();
                } else {
                    card->AddProgress();
                }
            },
            kPlacement);
        ResultServices::LogGameEvent("_free");
    });
}

void SkinInfoUI::UnlockSkin() {
    if (!_skinInfo) return;
    // The flag is set before the panel is looked up, so a scene without one still leaves the skin
    // unlocked.
    _skinInfo->SetIsUnlocked(true);
    SetButtonsInteractable(false);
    SetShown(_fillProgress.Get(), false);
    UIManager* ui = UIManager::Instance();
    PanelUnlockSkin* panel = ui ? ui->Get<PanelUnlockSkin>() : nullptr;
    if (!panel) {
        engine::Log::Error("SkinInfoUI: skin {} unlocked, but the scene has no PanelUnlockSkin to present it",
                           _skinInfo->Id());
        return;
    }
    panel->Show(*_skinInfo);
}

void SkinInfoUI::SetButtonsInteractable(bool value) {
    if (engine::Button* buy = _btPurchase.Get()) buy->SetInteractable(value);
    if (engine::Button* get = _btUnlock.Get()) get->SetInteractable(value);
}
