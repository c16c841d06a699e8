#include "GameAsset/UI/Home/PanelMain.h"

#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "GameAsset/Util/GameServices.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/UIHelper.h"

void PanelMain::OnEnable() {
    // The last game of a visit brings the player back to the list, opened at once.
    GamePlayManager::OnReturnedHomeWithGameList.Subscribe(this, [] {
        UIManager* ui = UIManager::Instance();
        if (PanelGameSelect* list = ui ? ui->Get<PanelGameSelect>() : nullptr) list->ShowImmediate();
    });
    if (!GameServices::IsUserOrganic()) {
        PanelSetting::OnSetting.Subscribe(this, [this] { SetNativeShown(false); });
        PanelSetting::OffSetting.Subscribe(this, [this] { SetNativeShown(true); });
        PanelUnlockSkin::OnUnlockSkin.Subscribe(this, [this] { SetNativeShown(false); });
        PanelUnlockSkin::OffUnlockSkin.Subscribe(this, [this] { SetNativeShown(true); });
    }
    // The cover dims the main panel behind the shop for everybody; the native area makes
    // way for the shop's own.
    const bool organic = GameServices::IsUserOrganic();
    PanelShop::OnShop.Subscribe(this, [this, organic] {
        if (!organic) SetNativeShown(false);
        if (engine::GameObject* cover = _shopCover.Get()) cover->SetActive(true);
    });
    PanelShop::OffShop.Subscribe(this, [this, organic] {
        if (!organic) SetNativeShown(true);
        if (engine::GameObject* cover = _shopCover.Get()) cover->SetActive(false);
    });
}

void PanelMain::OnDisable() {
    GamePlayManager::OnReturnedHomeWithGameList.Unsubscribe(this);
    PanelSetting::OnSetting.Unsubscribe(this);
    PanelSetting::OffSetting.Unsubscribe(this);
    PanelUnlockSkin::OnUnlockSkin.Unsubscribe(this);
    PanelUnlockSkin::OffUnlockSkin.Unsubscribe(this);
    PanelShop::OnShop.Unsubscribe(this);
    PanelShop::OffShop.Unsubscribe(this);
}

void PanelMain::SetNativeShown(bool shown) {
    if (engine::GameObject* native = _native.Get()) native->SetActive(shown);
}

void PanelMain::OnClickQuickPlay() {
    UIHelper::SingleInteractUIWithEffect([] {
        GameManager* game = GameManager::Instance();
        if (!game) {
            engine::Log::Error("PanelMain.OnClickQuickPlay: no GameManager; no game can start");
            return;
        }
        const MiniGameContainerSO* catalog = game->Catalog();
        if (!catalog) {
            game->StartGameRandom();  // logs the missing catalog itself
            return;
        }
        // Draw only among games whose template is built, so quick play never opens an empty
        // mini-game scene while some games are still missing; with all built this is the
        // plain uniform draw.
        std::vector<MiniGameMode> playable;
        for (const MiniGameInfo& info : catalog->MiniGamesInfo()) {
            if (engine::Templates::Exists(info.GamePrefab())) playable.push_back(info.GameMode());
        }
        if (playable.size() == catalog->MiniGamesInfo().size() || playable.empty()) {
            if (playable.empty())
                engine::Log::Error("PanelMain.OnClickQuickPlay: no mini-game template is registered");
            game->StartGameRandom();
            return;
        }
        game->StartGame(
            playable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))]);
    });
}

void PanelMain::OnClickOpenGameSelect() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelGameSelect>();
    });
}

void PanelMain::OnClickOpenSetting() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelSetting>();
    });
}

void PanelMain::OnClickOpenShop() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelShop>();
    });
}

void PanelMain::SetUI() {
    if (GameServices::IsUserOrganic()) {
        engine::RectTransform* button =
            _btnShop.Get() ? engine::RectTransform::Find(_btnShop->GetGameObject()) : nullptr;
        engine::RectTransform* place =
            _btnShopPos.Get() ? engine::RectTransform::Find(_btnShopPos->GetGameObject()) : nullptr;
        if (button && place) {
            button->SetAnchors(place->AnchorMin(), place->AnchorMax());
            button->SetPivot(place->Pivot());
            button->SetAnchoredPosition(place->AnchoredPosition());
            // The place is a rectangle: the button takes its size too, and its caption grows
            // with it so it matches the games button beside it.
            const float oldHeight = button->SizeDelta().y;
            button->SetSizeDelta(place->SizeDelta());
            if (auto* caption = _btnShop->GetGameObject()->GetComponentInChildren<engine::Text>();
                caption && oldHeight > 0.0f) {
                caption->SetFontSize(caption->FontSize() * place->SizeDelta().y / oldHeight);
            }
        } else if (_btnShop.Get() && _btnShopPos.Get()) {
            _btnShop->GetGameObject()->GetTransform().SetLocalPosition(_btnShopPos->LocalPosition());
        }
        // Organic users get no native advert area.
        SetNativeShown(false);
        if (chickenPos.Get()) chickenPos->GetTransform().SetLocalPosition({0.0f, 0.0f, -6.0f});
    } else {
        GameServices::HideBackfillBanner();
        GameServices::ShowBanner();
        if (chickenPos.Get()) chickenPos->GetTransform().SetLocalPosition({0.0f, 0.0f, -4.5f});
    }
}
