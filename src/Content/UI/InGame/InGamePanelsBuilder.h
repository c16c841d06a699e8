// Builds the panels every mini-game shares that this folder owns: the navigation bar with
// the pause button (top right) and the pause panel (dim cover, card, resume and home).
// They go under the mini-game scene's UIManager object, which registers them on awakening;
// the result and settings panels are built beside them by their own builders.
#pragma once

namespace engine {
class GameObject;
}
class PanelNavigate;
class PanelPause;

namespace content {

/// Console and test handles of the buttons ("Owner/Handler").
inline constexpr const char* kPauseHandler = "PanelNavigate/OnClickPause";
inline constexpr const char* kResumeHandler = "PanelPause/OnClickClose";
inline constexpr const char* kPauseHomeHandler = "PanelPause/OnClickHome";

/// The navigation bar, shown from the start.
PanelNavigate* BuildPanelNavigate(engine::GameObject* uiManagerObject);
/// The pause panel, hidden until the pause button (or Esc) opens it.
PanelPause* BuildPanelPause(engine::GameObject* uiManagerObject);
/// Both, in draw order: the bar under everything, the pause panel over it.
void BuildInGamePanels(engine::GameObject* uiManagerObject);

}  // namespace content
