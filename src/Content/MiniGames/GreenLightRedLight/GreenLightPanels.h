// The green-light game's own panels under its MiniGameUIManager: the joystick controls,
// the shield button (PanelControl) and the info panel (time, count, the light, the
// tutorial, the red-light warning and the green-phase bar).
#pragma once

namespace engine {
class GameObject;
}

namespace content::greenlight {

/// Builds the MiniGameUIManager canvas and its panels under the template's root.
void BuildPanels(engine::GameObject* root);

}  // namespace content::greenlight
