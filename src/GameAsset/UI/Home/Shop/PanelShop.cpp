/*
 * Fills a snapping carousel with an entry per catalog skin and keeps the buttons, labels and
 * arrows in step with the entry at its centre. Awake builds the entries and subscribes to the
 * carousel, whose callbacks move _currentItemIndex and scale or hide entries; the buy, reward and
 * equip handlers act on the entry at that index. They change the stored skin or player record
 * first, then what is shown. Between OnEnable and OnDisable, _covers counts the panels raised over
 * the shop, and Update ignores the arrow keys while it is above zero.
 */
#include "GameAsset/UI/Home/Shop/PanelShop.h"

#include <algorithm>

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Home/HomeManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/UI/Home/Shop/SkinItemUI.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "GameAsset/Util/GameServices.h"
#include "GameAsset/Util/Static.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/HapticManager.h"
#include "MyLib/Util/UIHelper.h"

namespace {

// Accepts null, so a control left unset in the editor is skipped and the rest of the layout still
// updates.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlaySound(SoundType type) {
    SoundManager::PlayAudio.Raise(type);
}

PlayerData* Player() {
    DataManager* data = DataManager::Instance();
    return data ? data->PlayerData() : nullptr;
}

void SetCloudsShown(bool shown) {
    HomeManager* home = HomeManager::Instance();
    if (home && home->CloudFX.Get()) home->CloudFX->SetActive(shown);
}

}  // namespace

// ---- Building ----

void PanelShop::Awake() {
    BuildCarousel();
}

void PanelShop::BuildCarousel() {
    engine::HorizontalScrollSnap* snap = _scrollSnap.Get();
    engine::RectTransform* content = snap ? snap->Content() : nullptr;
    if (!content) {
        engine::Log::Error("PanelShop: the carousel or its content is not set; the shop stays empty");
        return;
    }
    DataManager* data = DataManager::Instance();
    const SkinInfoSO* catalog = data ? data->SkinInfoSO() : nullptr;
    if (!catalog) {
        engine::Log::Error("PanelShop: no skin catalog is loaded; the shop stays empty");
        return;
    }
    // Without a player record, id 0 counts as selected. If no skin has the selected id,
    // _equipedSkin is not set and the carousel opens on entry 0.
    const int selected = Player() ? Player()->SelectedSkinID : 0;
    int equipped = 0;
    std::vector<engine::Ref<SkinItemUI>> items;
    for (const SkinInfo& skin : catalog->SkinsInfo()) {
        // The slot is the number of entries kept so far, not the catalog position, so a skin that
        // is left out leaves no gap. With two placed entries and three skins, the first two are
        // reused and the third is instantiated.
        const size_t i = items.size();
        SkinItemUI* item = i < _listItem.size() ? _listItem[i].Get() : nullptr;
        if (!item) {
            engine::GameObject* entry =
                engine::Templates::Instantiate(_skinItemPrefab, content->GetGameObject());
            item = entry ? entry->GetComponent<SkinItemUI>() : nullptr;
            if (!item) {
                engine::Log::Error(
                    "PanelShop: the entry template '{}' has no SkinItemUI; skin {} is left out",
                    _skinItemPrefab, skin.Id());
                // The entry is already parented under the carousel's content, so a rejected one
                // has to be destroyed or it would stay there without a place in _listItem.
                if (entry) engine::GameObject::Destroy(entry);
                continue;
            }
        }
        // The entry keeps this pointer, so the catalog's skin objects must outlive the carousel.
        item->SetupUI(&skin);
        if (skin.Id() == selected) {
            // Must follow SetupUI, which resets the entry to its not-equipped mark.
            item->EquipSkin();
            _equipedSkin = item;
            equipped = static_cast<int>(i);
        }
        items.push_back(item);
    }
    // Compared before the move below, while _listItem still holds the placed entries: five placed
    // and three kept reports two.
    if (_listItem.size() > items.size()) {
        engine::Log::Warning("PanelShop: {} entries placed in the scene have no skin to show",
                             _listItem.size() - items.size());
    }
    _listItem = std::move(items);

    // Subscribed before SetupItems and GoToPanel, so any event those calls raise already reaches
    // the panel.
    snap->OnPanelCentered.Subscribe(this, [this](int current, int prev) { OnPanelCentered(current, prev); });
    snap->OnTransitionEffect.Subscribe(
        this, [this](engine::GameObject* item, float distance) { OnTransitionEffect(item, distance); });
    snap->SetupItems();
    snap->GoToPanel(equipped, false);
    // Read back from the carousel, so CurrentItem() is right whether or not the jump raised
    // OnPanelCentered.
    _currentItemIndex = snap->CurrentPage();
}

void PanelShop::OnDestroy() {
    // Both callbacks capture a raw this, so they must be gone before the panel is; this is also
    // the key they were subscribed under.
    if (engine::HorizontalScrollSnap* snap = _scrollSnap.Get()) {
        snap->OnPanelCentered.Unsubscribe(this);
        snap->OnTransitionEffect.Unsubscribe(this);
    }
}

// ---- Opening and closing ----

void PanelShop::OnEnable() {
    SetUI();
    OnShop.Raise();
    SetCloudsShown(false);
    // The index survives closing, so the buttons are worked out again for the same entry in case
    // its skin changed meanwhile.
    UpdateButtons(_currentItemIndex);

    const bool organic = GameServices::IsUserOrganic();
    auto cover = [this, organic](bool on) {
        // Clamped at zero so that a closing event without its opening one is harmless. At -1, the
        // next panel to open would only bring the count to 0 and the arrow keys would still work
        // beneath it.
        _covers = std::max(0, _covers + (on ? 1 : -1));
        if (!organic) SetNativeShown(!on);
    };
    PanelUnlockSkin::OnUnlockSkin.Subscribe(this, [cover] { cover(true); });
    PanelUnlockSkin::OffUnlockSkin.Subscribe(this, [cover] { cover(false); });
    PanelSetting::OnSetting.Subscribe(this, [cover] { cover(true); });
    PanelSetting::OffSetting.Subscribe(this, [cover] { cover(false); });
}

void PanelShop::OnDisable() {
    OffShop.Raise();
    SetCloudsShown(true);
    // Undoes the HideBackfillBanner call that SetUI makes for the same users.
    if (!GameServices::IsUserOrganic()) GameServices::ShowBackfillBanner(true);
    PanelUnlockSkin::OnUnlockSkin.Unsubscribe(this);
    PanelUnlockSkin::OffUnlockSkin.Unsubscribe(this);
    PanelSetting::OnSetting.Unsubscribe(this);
    PanelSetting::OffSetting.Unsubscribe(this);
    // With the closing events unsubscribed, a leftover count could never come down and would block
    // the arrow keys on the next opening.
    _covers = 0;
}

void PanelShop::SetUI() {
    engine::GameObject* view = _scrollViewShowSkin.Get();
    const bool organic = GameServices::IsUserOrganic();
    // Users who get the native area see the carousel raised by 375 units and shrunk to 0.6 of its
    // size; organic users see it centred at full size.
    const glm::vec3 position = organic ? glm::vec3(0.0f) : glm::vec3(0.0f, 375.0f, 0.0f);
    const float scale = organic ? 1.0f : 0.6f;
    if (view) {
        if (engine::RectTransform* rect = engine::RectTransform::Find(view)) {
            rect->SetAnchoredPosition3D(position);
        } else {
            view->GetTransform().SetLocalPosition(position);
        }
        view->GetTransform().SetLocalScale(glm::vec3(scale));
    }
    // Organic users get no native advert area.
    SetNativeShown(!organic);
    if (!organic) {
        GameServices::HideBackfillBanner();
        GameServices::ShowBanner();
    }
}

void PanelShop::SetNativeShown(bool shown) {
    SetShown(_native.Get(), shown);
}

// ---- The centred entry ----

SkinItemUI* PanelShop::CurrentItem() const {
    // Also covers an empty list, where index 0 is not below size 0. The size is cast to int so
    // that a negative index is not compared as a huge unsigned number.
    if (_currentItemIndex < 0 || _currentItemIndex >= static_cast<int>(_listItem.size())) return nullptr;
    return _listItem[static_cast<size_t>(_currentItemIndex)].Get();
}

SkinItemUI* PanelShop::ItemOf(const SkinInfo* skin) const {
    if (!skin) return nullptr;
    for (const auto& item : _listItem) {
        // Matched by id rather than by pointer, so a skin looked up again later still finds its
        // entry. Empty references and entries without a skin are passed over.
        if (item.Get() && item->GetSkinInfo() && item->GetSkinInfo()->Id() == skin->Id()) return item.Get();
    }
    return nullptr;
}

void PanelShop::OnPanelCentered(int current, int) {
    // Apart from BuildCarousel, this is where the index changes: until the carousel reports a new
    // centre, the button handlers still act on the old entry.
    _currentItemIndex = current;
    UpdateButtons(current);
}

// Each branch sets all three button groups, so nothing from the previously centred skin lingers.
// An index outside the list is treated as an entry without a skin and clears the name, state and
// buttons.
void PanelShop::UpdateButtons(int index) {
    const int count = static_cast<int>(_listItem.size());
    const SkinItemUI* item =
        index >= 0 && index < count ? _listItem[static_cast<size_t>(index)].Get() : nullptr;
    const SkinInfo* skin = item ? item->GetSkinInfo() : nullptr;
    if (engine::Text* name = _nameTxt.Get()) name->SetText(skin ? skin->Name() : "");
    engine::Text* state = _stateTxt.Get();
    if (!skin) {
        SetShown(_buttonsPurchase.Get(), false);
        SetShown(_buttonEquip.Get(), false);
        SetShown(_buttonEquiped.Get(), false);
        if (state) state->SetText("");
    } else if (skin->IsUnlocked()) {
        const bool selected = Player() && Player()->SelectedSkinID == skin->Id();
        SetShown(_buttonsPurchase.Get(), false);
        SetShown(_buttonEquip.Get(), !selected);
        SetShown(_buttonEquiped.Get(), selected);
        if (state) state->SetText(selected ? "Equipped" : "Owned");
    } else {
        SetShown(_buttonsPurchase.Get(), true);
        if (engine::Text* price = _priceTxt.Get()) price->SetText(std::to_string(skin->Price()));
        SetShown(_buttonEquip.Get(), false);
        SetShown(_buttonEquiped.Get(), false);
        if (state) state->SetText("");
    }
    // No arrow leads nowhere: a one-skin carousel shows neither.
    SetShown(_buttonPrevItem.Get(), index > 0);
    // count is signed, so with no entries index 0 is compared with -1 and the arrow hides; an
    // unsigned size would wrap round and show it.
    SetShown(_buttonNextItem.Get(), index < count - 1);
}

int PanelShop::HalfScreenWidth() const {
    const engine::RectTransform* rect = engine::RectTransform::Find(GetGameObject());
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    // The panel fills the canvas: its width is the screen's, in the carousel's units.
    const float width = rect ? rect->LocalRect().Width() : 0.0f;
    // The fraction is dropped before halving: a width of 1081.5 becomes 1081 and then 540. A rect
    // with no width yet falls through to the parent's, then to the fixed 1080.
    if (width > 0.0f) return static_cast<int>(width) / 2;
    if (parent && parent->LocalRect().Width() > 0.0f)
        return static_cast<int>(parent->LocalRect().Width()) / 2;
    return 1080 / 2;
}

void PanelShop::OnTransitionEffect(engine::GameObject* item, float centerDistance) {
    if (!item || item->Children().empty()) return;
    engine::GameObject* visual = item->Children().front().get();
    auto* entry = item->GetComponent<SkinItemUI>();
    const float d = std::abs(centerDistance);
    // At a width of 1080 the limit is 540 + 200 = 740 units. Only the first child is switched off,
    // while SetLive(false) makes the entry release its camera texture.
    if (d >= static_cast<float>(HalfScreenWidth() + kHideMargin)) {
        visual->SetActive(false);
        if (entry) entry->SetLive(false);
        return;
    }
    visual->SetActive(true);
    if (entry) entry->SetLive(true);
    engine::Transform& t = visual->GetTransform();
    // Shrinks linearly from full size at the centre: 260 units away gives 0.9, and 520 gives 0.8.
    const float s = t.LocalScale().x > 0.8f && d >= kSideItemDis ? 0.8f : 1.0f - 0.2f * d / kSideItemDis;
    t.SetLocalScale(glm::vec3(s));
}

// ---- Buttons ----

void PanelShop::OnClickBuySkin() {
    UIHelper::SingleInteractUI([this] {
        HapticManager::Vibrate(HapticManager::Preset::LightImpact);
        SkinItemUI* item = CurrentItem();
        // PurchaseSkin returns false without charging when the skin is owned or the price is
        // refused, and the tap then only gets the plain button sound. A true result implies the
        // entry has a skin, so GetSkinInfo() can be dereferenced below.
        if (item && item->PurchaseSkin()) {
            UpdateButtons(_currentItemIndex);
            PresentUnlocked(*item->GetSkinInfo());
            PlaySound(SoundType::SFX_Purchase_Skin);
            return;
        }
        PlaySound(SoundType::Button);
    });
}

void PanelShop::OnClickRewardUnlock() {
    UIHelper::SingleInteractUIWithEffect([this] {
        const SkinItemUI* item = CurrentItem();
        const SkinInfo* skin = item ? item->GetSkinInfo() : nullptr;
        if (!skin || skin->IsUnlocked()) return;
        // The skin is the one on screen when the advert is asked for: the carousel may have
        // moved on by the time the reward arrives.
        const int skinId = skin->Id();
        // The callback holds a Ref instead of this, because the shop may be destroyed while the
        // advert plays.
        engine::Ref<PanelShop> self = this;
        GameServices::ShowRewarded(kRewardPlacement, [self, skinId] {
            DataManager* data = DataManager::Instance();
            const SkinInfoSO* catalog = data ? data->SkinInfoSO() : nullptr;
            const SkinInfo* rewarded = catalog ? catalog->GetSkin(skinId) : nullptr;
            // The id is checked again so that the reward cannot unlock a different skin the lookup
            // might return.
            if (!rewarded || rewarded->Id() != skinId) {
                engine::Log::Error("PanelShop: rewarded skin {} is no longer in the catalog", skinId);
                return;
            }
            if (PanelShop* shop = self.Get()) {
                shop->GrantRewardedSkin(rewarded);
            } else {
                // The shop went with its scene; the reward was earned all the same.
                rewarded->SetIsUnlocked(true);
            }
        });
    });
}

void PanelShop::GrantRewardedSkin(const SkinInfo* skin) {
    // The skin can be bought with coins while its advert is pending; it is then neither unlocked
    // nor presented a second time.
    if (skin->IsUnlocked()) {
        engine::Log::Info("PanelShop: skin {} was owned before its advert's reward arrived", skin->Id());
        return;
    }
    // Going through the entry also hides its lock mark. A skin whose entry could not be built has
    // none, so only its record is unlocked.
    if (SkinItemUI* item = ItemOf(skin)) {
        item->UnlockSkin();
    } else {
        skin->SetIsUnlocked(true);
    }
    // Refreshes the centred entry, which need not be the rewarded one.
    UpdateButtons(_currentItemIndex);
    PresentUnlocked(*skin);
}

void PanelShop::PresentUnlocked(const SkinInfo& skin) {
    UIManager* ui = UIManager::Instance();
    PanelUnlockSkin* panel = ui ? ui->Get<PanelUnlockSkin>() : nullptr;
    // Both callers unlock the skin before presenting it, so a missing panel costs the player only
    // the presentation.
    if (!panel) {
        engine::Log::Error("PanelShop: no PanelUnlockSkin in this scene to present skin {}", skin.Id());
        return;
    }
    panel->Show(skin);
}

void PanelShop::OnClickEquip() {
    UIHelper::SingleInteractUIWithEffect([this] {
        SkinItemUI* item = CurrentItem();
        const SkinInfo* skin = item ? item->GetSkinInfo() : nullptr;
        if (!skin) return;
        if (!skin->IsUnlocked()) {
            engine::Log::Warning("PanelShop: skin {} is locked and cannot be equipped", skin->Id());
            return;
        }
        PlayerData* player = Player();
        if (!player) {
            engine::Log::Error("PanelShop: no player record; skin {} cannot be equipped", skin->Id());
            return;
        }
        // Every refusal has returned by now, so a failed equip changes nothing. The old mark is
        // cleared before the new one is set, so equipping the same entry again still leaves it
        // marked.
        if (SkinItemUI* previous = _equipedSkin.Get()) previous->UnequipSkin();
        // The id must be set before Save(), or the previous choice would be written.
        player->SelectedSkinID = skin->Id();
        player->Save();
        _equipedSkin = item;
        item->EquipSkin();
        if (HomeManager* home = HomeManager::Instance()) home->DisplaySkin(skin);
        SetShown(_buttonEquip.Get(), false);
        SetShown(_buttonEquiped.Get(), true);
        if (engine::Text* state = _stateTxt.Get()) state->SetText("Equipped");
        GameServices::LogEvent("click_char_" + Static::ReplaceSpaceWithUnderscore(skin->Name()) + "_shop");
    });
}

void PanelShop::OnClickSetting() {
    UIHelper::SingleInteractUIWithEffect([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show<PanelSetting>();
    });
}

void PanelShop::OnClickClose() {
    UIHelper::SingleInteractUIWithEffect([this] {
        engine::Ref<PanelShop> self = this;
        GameServices::ShowInterstitial(kClosePlacement, [self] {
            // Hiding happens in the advert's callback, not on the tap, so the shop stays open
            // until ShowInterstitial calls back.
            if (PanelShop* shop = self.Get()) shop->Hide();
        });
    });
}

void PanelShop::OnClickSwitchSkin() {
    HapticManager::Vibrate(HapticManager::Preset::LightImpact);
    PlaySound(SoundType::SFX_Tap_Switch_Skin);
}

void PanelShop::OnClickNextItem() {
    OnClickSwitchSkin();
    // The index is left alone here; it follows when the carousel reports its new centre.
    if (engine::HorizontalScrollSnap* snap = _scrollSnap.Get()) snap->NextPanel();
}

void PanelShop::OnClickPrevItem() {
    OnClickSwitchSkin();
    if (engine::HorizontalScrollSnap* snap = _scrollSnap.Get()) snap->PreviousPanel();
}

void PanelShop::Update() {
    // The arrow keys are the arrows' shortcuts, while nothing covers the shop.
    if (_covers > 0 || !UIHelper::CanInteractUI()) return;
    const engine::GameObject* prev = _buttonPrevItem.Get();
    const engine::GameObject* next = _buttonNextItem.Get();
    // UpdateButtons hides the arrow at either end, so checking ActiveSelf also stops the key
    // there: Left does nothing on the first entry.
    if (engine::Input::GetKeyDown(engine::KeyCode::Left) && prev && prev->ActiveSelf()) OnClickPrevItem();
    if (engine::Input::GetKeyDown(engine::KeyCode::Right) && next && next->ActiveSelf()) OnClickNextItem();
}
