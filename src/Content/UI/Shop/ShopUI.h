// The skin shop's screen, built as an editor would lay it out: a sky-blue room with the
// title, the close and settings keys and the coin counter along the top; the carousel of
// live chickens on their stands with the arrows either side and the centred skin's name
// and state under it; the buy and watch buttons (or equip, or the equipped mark) at the
// bottom; a native advert area for users who see adverts. One entry per skin comes from
// the SkinItemUI template, each with its own small stage far below the scene.
#pragma once

namespace engine {
class GameObject;
}
class PanelShop;

namespace content {

/// Template name of one carousel entry.
inline constexpr const char* kSkinItemUITemplate = "SkinItemUI";

/// Console and test handles of the shop's buttons ("Owner/Handler").
inline constexpr const char* kShopBuyHandler = "PanelShop/OnClickBuySkin";
inline constexpr const char* kShopRewardHandler = "PanelShop/OnClickRewardUnlock";
inline constexpr const char* kShopEquipHandler = "PanelShop/OnClickEquip";
inline constexpr const char* kShopCloseHandler = "PanelShop/OnClickClose";
inline constexpr const char* kShopSettingHandler = "PanelShop/OnClickSetting";
inline constexpr const char* kShopNextHandler = "PanelShop/OnClickNextItem";
inline constexpr const char* kShopPrevHandler = "PanelShop/OnClickPrevItem";

/// UI units between the centres of two carousel entries.
inline constexpr float kShopItemSpacing = 600.0f;

/// Registers the entry template (idempotent).
void RegisterShopTemplates();
/// The shop under the home canvas, hidden until shown. Build it before the unlock and
/// settings panels, which open over it.
PanelShop* BuildPanelShop(engine::GameObject* canvas);

}  // namespace content
