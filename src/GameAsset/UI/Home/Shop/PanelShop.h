// The skin shop: every available skin as a live chicken in a snapping carousel; a locked
// skin is bought with coins or unlocked by a rewarded advert, an owned one equipped, which
// dresses the home chicken and the player in every mini-game. Opened from the home screen's
// main panel; the main panel and the game list make way while it is open (OnShop, OffShop).
// The carousel is built once per home-scene visit, centred on the equipped skin.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/HorizontalScrollSnap.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/Home/Shop/SkinItemUI.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class SkinInfo;

class PanelShop : public UIPanelBase {
public:
    /// Distance from the centre (UI units) at which an entry reaches its side size.
    static constexpr float kSideItemDis = 520.0f;
    /// Extra distance beyond half the screen at which an entry stops being drawn.
    static constexpr int kHideMargin = 200;
    static constexpr const char* kRewardPlacement = "Shop_unlock_skin";
    static constexpr const char* kClosePlacement = "Panel_shop_close";

    /// Raised when the shop is enabled and when it is disabled.
    static inline engine::Event<> OnShop;
    static inline engine::Event<> OffShop;

    // ---- Button handlers ----
    void OnClickBuySkin();
    void OnClickRewardUnlock();
    void OnClickEquip();
    void OnClickSetting();
    /// Interstitial "Panel_shop_close", then the shop hides.
    void OnClickClose() override;
    /// The arrows' tap: a light haptic and the switch sound.
    void OnClickSwitchSkin();
    /// The arrows: the switch effect, then the carousel moves one entry.
    void OnClickNextItem();
    void OnClickPrevItem();

    // ---- Carousel listeners ----
    void OnPanelCentered(int current, int prev);
    /// Hides an entry's visual far from the centre and shrinks it towards the sides.
    void OnTransitionEffect(engine::GameObject* item, float centerDistance);

    /// The layout for organic users or the others.
    void SetUI();

    int CurrentItemIndex() const { return _currentItemIndex; }
    /// The centred entry, or null with no entries.
    SkinItemUI* CurrentItem() const;
    SkinItemUI* EquipedSkin() const { return _equipedSkin.Get(); }
    const std::vector<engine::Ref<SkinItemUI>>& ListItem() const { return _listItem; }

    // ---- Editor fields ----
    void SetScrollSnap(engine::HorizontalScrollSnap* snap) { _scrollSnap = snap; }
    engine::HorizontalScrollSnap* ScrollSnap() const { return _scrollSnap.Get(); }
    /// Template name of one entry (its root carries SkinItemUI).
    void SetSkinItemPrefab(std::string name) { _skinItemPrefab = std::move(name); }
    /// Entries placed in the scene beforehand; they are reused first.
    void AddPlacedItem(SkinItemUI* item) { _listItem.push_back(item); }
    void SetButtonsPurchase(engine::GameObject* v) { _buttonsPurchase = v; }
    void SetButtonEquip(engine::GameObject* v) { _buttonEquip = v; }
    void SetButtonEquiped(engine::GameObject* v) { _buttonEquiped = v; }
    void SetPriceTxt(engine::Text* v) { _priceTxt = v; }
    void SetButtonNextItem(engine::GameObject* v) { _buttonNextItem = v; }
    void SetButtonPrevItem(engine::GameObject* v) { _buttonPrevItem = v; }
    void SetScrollViewShowSkin(engine::GameObject* v) { _scrollViewShowSkin = v; }
    void SetNative(engine::GameObject* v) { _native = v; }
    /// The centred skin's name, and "Owned" / "Equipped" under it for an owned skin.
    void SetNameTxt(engine::Text* v) { _nameTxt = v; }
    void SetStateTxt(engine::Text* v) { _stateTxt = v; }

    engine::GameObject* ButtonsPurchase() const { return _buttonsPurchase.Get(); }
    engine::GameObject* ButtonEquip() const { return _buttonEquip.Get(); }
    engine::GameObject* ButtonEquiped() const { return _buttonEquiped.Get(); }
    engine::Text* PriceTxt() const { return _priceTxt.Get(); }
    engine::Text* StateTxt() const { return _stateTxt.Get(); }
    engine::GameObject* ButtonNextItem() const { return _buttonNextItem.Get(); }
    engine::GameObject* ButtonPrevItem() const { return _buttonPrevItem.Get(); }
    engine::GameObject* ScrollViewShowSkin() const { return _scrollViewShowSkin.Get(); }
    engine::GameObject* Native() const { return _native.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void BuildCarousel();
    void UpdateButtons(int index);
    /// Half the screen's width in the carousel's units (integer halving).
    int HalfScreenWidth() const;
    /// Unlocks the skin's entry (if it is still locked) and presents it.
    void GrantRewardedSkin(const SkinInfo* skin);
    void PresentUnlocked(const SkinInfo& skin);
    SkinItemUI* ItemOf(const SkinInfo* skin) const;
    void SetNativeShown(bool shown);

    engine::Ref<engine::HorizontalScrollSnap> _scrollSnap;
    std::string _skinItemPrefab;
    std::vector<engine::Ref<SkinItemUI>> _listItem;
    engine::Ref<SkinItemUI> _equipedSkin;
    int _currentItemIndex = 0;
    engine::Ref<engine::GameObject> _buttonsPurchase;
    engine::Ref<engine::GameObject> _buttonEquip;
    engine::Ref<engine::GameObject> _buttonEquiped;
    engine::Ref<engine::Text> _priceTxt;
    engine::Ref<engine::GameObject> _buttonNextItem;
    engine::Ref<engine::GameObject> _buttonPrevItem;
    engine::Ref<engine::GameObject> _scrollViewShowSkin;
    engine::Ref<engine::GameObject> _native;
    engine::Ref<engine::Text> _nameTxt;
    engine::Ref<engine::Text> _stateTxt;
    /// Panels open over the shop (settings, unlock); the arrow keys wait while any is.
    int _covers = 0;
};
