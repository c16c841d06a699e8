// Builders of the two joystick panels of the universal player controllers, for any
// mini-game template: a round stick bottom-left, a big round jump button bottom-right and,
// for the 3rd-person panel, the rest of the screen as the camera's drag area. Build them
// under the template's MiniGameUIManager (its canvas), before the template awakens:
//
//   engine::Canvas* canvas = content::ui::MakeCanvas("MiniGameUIManager", kPanelSortOrder - 1, &root);
//   canvas->GetGameObject()->AddComponent<MiniGameUIManager>();
//   content::controls::BuildPanelUniversal3rdPersonControl(canvas->GetGameObject());
#pragma once

namespace engine {
class GameObject;
}
class PanelUniversal3rdPersonControl;
class PanelUniversalTopDownControl;

namespace content::controls {

/// The stick, the jump button ("OnClickJump") and the orbit area behind them, shown.
PanelUniversal3rdPersonControl* BuildPanelUniversal3rdPersonControl(engine::GameObject* parent);
/// The stick and the jump button ("OnClickJump"), shown; hide it for games that show it on start.
PanelUniversalTopDownControl* BuildPanelUniversalTopDownControl(engine::GameObject* parent);

}  // namespace content::controls
