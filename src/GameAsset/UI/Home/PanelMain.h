// The home screen's main panel: quick play, the game list, settings and the shop. It hides
// its native advert area while a panel covers it (for users who see adverts) and lays out
// the shop button and the chicken for organic users or the others.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PanelMain : public UIPanelBase {
public:
    void OnClickQuickPlay();
    void OnClickOpenGameSelect();
    void OnClickOpenSetting();
    void OnClickOpenShop();
    /// The layout: shop button and chicken places for organic users, banners for the others.
    void SetUI();

    // ---- Editor fields ----
    /// The displayed chicken's anchor (a 3D object of the scene).
    engine::Ref<engine::GameObject> chickenPos;
    void SetNative(engine::GameObject* native) { _native = native; }
    void SetBtnShop(engine::Button* button) { _btnShop = button; }
    /// The shop button's place for organic users (a UI element).
    void SetBtnShopPos(engine::Transform* place) { _btnShopPos = place; }
    void SetShopCover(engine::GameObject* cover) { _shopCover = cover; }
    engine::GameObject* Native() const { return _native.Get(); }
    engine::Button* BtnShop() const { return _btnShop.Get(); }
    engine::GameObject* ShopCover() const { return _shopCover.Get(); }

protected:
    void Start() override { SetUI(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetNativeShown(bool shown);

    engine::Ref<engine::GameObject> _native;
    engine::Ref<engine::Button> _btnShop;
    engine::Ref<engine::Transform> _btnShopPos;
    engine::Ref<engine::GameObject> _shopCover;
};
