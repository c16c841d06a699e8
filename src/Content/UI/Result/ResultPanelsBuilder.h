// Builds the result panels of the mini-game scene (win with its skin offer, lose) and the
// unlock panel, under the scene's UIManager object, which registers them on awakening. The
// home scene builds its own unlock panel with BuildPanelUnlockSkin for the shop.
#pragma once

namespace engine {
class GameObject;
}
class PanelWin;
class PanelLose;
class PanelUnlockSkin;

namespace content {

/// Console and test handles of the buttons ("Owner/Handler").
inline constexpr const char* kWinX3Handler = "PanelWin/OnClickX3Reward";
inline constexpr const char* kWinContinueHandler = "PanelWin/OnClickContinue";
inline constexpr const char* kWinHomeHandler = "PanelWin/OnClickHome";
inline constexpr const char* kWinSettingHandler = "PanelWin/OnClickSetting";
inline constexpr const char* kLoseRestartHandler = "PanelLose/OnClickRestart";
inline constexpr const char* kLoseHomeHandler = "PanelLose/OnClickHome";
inline constexpr const char* kLoseSettingHandler = "PanelLose/OnClickSetting";
inline constexpr const char* kBuySkinHandler = "SkinInfoUI/OnClickBuy";
inline constexpr const char* kGetSkinHandler = "SkinInfoUI/OnClickGet";
inline constexpr const char* kUnlockCloseHandler = "PanelUnlockSkin/OnClickClose";

/// The win panel, hidden until a game is won.
PanelWin* BuildPanelWin(engine::GameObject* uiManagerObject);
/// The lose panel, hidden until a game is lost.
PanelLose* BuildPanelLose(engine::GameObject* uiManagerObject);
/// The unlock panel, hidden until a skin is unlocked; built last so it covers the others.
PanelUnlockSkin* BuildPanelUnlockSkin(engine::GameObject* uiManagerObject);
/// All three, in draw order.
void BuildResultPanels(engine::GameObject* uiManagerObject);

}  // namespace content
