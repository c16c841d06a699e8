/*
 * Builds the game list once on waking and then stacks its children by hand. Native units are
 * quietened in two ways: the settings panel switches their objects off, which changes the layout,
 * while the shop only switches their adverts off and leaves the layout alone. Both go through
 * listNative, filled by BuildList(). Closing waits for an interstitial's callback before the panel
 * hides.
 */
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/Home/HomeManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/UI/Home/GameSelect/MiniGameUIItem.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "GameAsset/Util/GameServices.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/UIHelper.h"

void PanelGameSelect::Awake() {
    BuildList();
}

// Appends without clearing, so a second call would double the entries and units. The early returns
// leave both lists empty.
void PanelGameSelect::BuildList() {
    engine::RectTransform* content = _miniGameScrollView.Get() ? _miniGameScrollView->Content() : nullptr;
    if (!content) {
        engine::Log::Error(
            "PanelGameSelect: the scroll view or its content is not set; the game list stays empty");
        return;
    }
    GameManager* game = GameManager::Instance();
    const MiniGameContainerSO* catalog = game ? game->Catalog() : nullptr;
    // The data manager's catalog serves as fallback when the game manager is absent or has none.
    if (!catalog && DataManager::Instance()) catalog = DataManager::Instance()->MiniGameContainerSO();
    if (!catalog) {
        engine::Log::Error("PanelGameSelect: no mini-game catalog is loaded; the game list stays empty");
        return;
    }

    int placed = 0;
    for (const MiniGameInfo& info : catalog->MiniGamesInfo()) {
        engine::GameObject* entry =
            engine::Templates::Instantiate(_miniGameUIPrefab, content->GetGameObject());
        MiniGameUIItem* item = entry ? entry->GetComponent<MiniGameUIItem>() : nullptr;
        if (!item) {
            engine::Log::Error(
                "PanelGameSelect: the entry template '{}' has no MiniGameUIItem; {} is left out",
                _miniGameUIPrefab, ToString(info.GameMode()));
            if (entry) engine::GameObject::Destroy(entry);
            continue;
        }
        // The entry keeps this pointer, so the catalog's records must outlive it.
        item->SetupUI(&info);
        _items.push_back(item);
        // Counts entries placed, not records read, so a record left out does not shift the rhythm.
        // Seven good entries give three, a unit, three, a unit, one; exactly three end with a
        // unit.
        if (++placed % 3 != 0) continue;

        engine::GameObject* unit = engine::Templates::Instantiate(_nativeAdPrefab, content->GetGameObject());
        NativeAdsUI* native = unit ? unit->GetComponent<NativeAdsUI>() : nullptr;
        if (!native) {
            engine::Log::Error("PanelGameSelect: the native template '{}' has no NativeAdsUI",
                               _nativeAdPrefab);
            if (unit) engine::GameObject::Destroy(unit);
            continue;
        }
        // Organic users get no native advert areas; the unit keeps its place in the list.
        if (GameServices::IsUserOrganic()) unit->SetActive(false);
        // Inactive units are kept here as well, so later switches reach the same set.
        listNative.push_back(native);
    }

    GlobalObject* global = GlobalObject::Instance();
    PanelRating* rating = global ? global->GetPanelRating() : nullptr;
    // The rating panel may already be open when the list is built, so the new units start with
    // their adverts off.
    if (rating && rating->IsShowing()) {
        for (auto& native : listNative) {
            if (native.Get()) native->SetActiveNativeAds(false);
        }
    }
    LayoutList();
}

// Walks the children in hierarchy order with y as the running distance from the top. With a
// spacing of 36 and two children 200 high, they sit at -36 and -272 and the content becomes 508
// high. With no active child it is just one spacing high.
void PanelGameSelect::LayoutList() {
    engine::RectTransform* content = _miniGameScrollView.Get() ? _miniGameScrollView->Content() : nullptr;
    if (!content) return;
    float y = Spacing;
    for (const auto& child : content->GetGameObject()->Children()) {
        engine::GameObject* object = child.get();
        engine::RectTransform* rect = engine::RectTransform::Find(object);
        // An inactive child takes no room, so the following ones move up over it.
        if (!rect || !object->ActiveSelf()) continue;
        // Top-centre anchors and pivot make the position below the distance from the content's top
        // edge to the child's own top edge.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -y});
        y += rect->SizeDelta().y + Spacing;
    }
    content->SetSizeDelta({content->SizeDelta().x, y});
}

void PanelGameSelect::SetNativeObjectsActive(bool active) {
    // Organic users never see the units, so nothing brings them back for them.
    const bool shown = active && !GameServices::IsUserOrganic();
    for (auto& native : listNative) {
        if (native.Get()) native->GetGameObject()->SetActive(shown);
    }
    // Switching objects changes which children count, so the gaps have to be closed or reopened at
    // once.
    LayoutList();
}

// Each subscription is keyed by this panel and has its counterpart in OnDisable(); one added here
// must be removed there, as the callbacks hold the panel.
void PanelGameSelect::OnEnable() {
    PanelSetting::OnSetting.Subscribe(this, [this] { SetNativeObjectsActive(false); });
    PanelSetting::OffSetting.Subscribe(this, [this] { SetNativeObjectsActive(true); });
    // The shop over the list: its units stop taking taps until it closes.
    PanelShop::OnShop.Subscribe(this, [this] { SetNativeAdsActive(false); });
    PanelShop::OffShop.Subscribe(this, [this] { SetNativeAdsActive(true); });
}

void PanelGameSelect::OnDisable() {
    PanelSetting::OnSetting.Unsubscribe(this);
    PanelSetting::OffSetting.Unsubscribe(this);
    PanelShop::OnShop.Unsubscribe(this);
    PanelShop::OffShop.Unsubscribe(this);
}

// Leaves the objects active, so they keep their room and no new layout is needed.
void PanelGameSelect::SetNativeAdsActive(bool active) {
    for (auto& native : listNative) {
        if (native.Get()) native->SetActiveNativeAds(active);
    }
}

void PanelGameSelect::ShowImmediate() {
    // Activated before the animation is played, so the animator belongs to an active object by
    // then.
    GetGameObject()->SetActive(true);
    if (engine::Animator* anim = Anim()) anim->Play("Show_immediate");
}

void PanelGameSelect::OnClickClose() {
    UIHelper::SingleInteractUIWithEffect([this] {
        // The advert may end after the panel is gone. The callback therefore holds a Ref and
        // checks it, where a captured this could dangle; with the panel gone it does nothing, the
        // clouds included.
        engine::Ref<PanelGameSelect> self = this;
        auto close = [self] {
            PanelGameSelect* panel = self.Get();
            if (!panel) return;
            panel->Hide();
            HomeManager* home = HomeManager::Instance();
            if (home && home->CloudFX.Get()) home->CloudFX->SetActive(true);
        };
        GameServices::ShowInterstitial("Close_list_minigame", close);
    });
}

void PanelGameSelect::OnClickSetting() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelSetting>();
    });
}
