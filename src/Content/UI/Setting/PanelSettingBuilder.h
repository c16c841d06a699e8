// Builds the settings panel: a dimmed cover, a card titled "Settings" with the music,
// sound, haptic and master-sound switches (each a sliding knob with ON and OFF labels), and
// a close button, a frame-counter switch and the "Your data" page with its own panel
// (PanelYourData, built beside it). Placed under a scene's UIManager object, which registers it.
#pragma once

class PanelSetting;

namespace engine {
class GameObject;
}

namespace content {

/// The switch handler names, as the automation console taps them.
inline constexpr const char* kToggleMusicHandler = "PanelSetting/ToggleMusic";
inline constexpr const char* kToggleSoundHandler = "PanelSetting/ToggleSound";
inline constexpr const char* kToggleHapticHandler = "PanelSetting/ToggleHaptic";
inline constexpr const char* kToggleMasterSoundHandler = "PanelSetting/ToggleMasterSound";
inline constexpr const char* kCloseSettingHandler = "PanelSetting/OnClickClose";

/// The data page, opened from the settings ("tap PanelYourData/OnClickDelete", ...).
inline constexpr const char* kYourDataRowTemplate = "YourDataRow";

/// The panel, built inactive under uiManagerObject (the object carrying the scene's UIManager,
/// under its canvas); shown with UIManager::Instance()->Show<PanelSetting>().
PanelSetting* BuildPanelSetting(engine::GameObject* uiManagerObject);

}  // namespace content
