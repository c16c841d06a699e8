// The floor-is-lava game's own panels under its MiniGameUIManager: the joystick controls,
// the jump and support buttons with the how-to-play hint (PanelControl) and the info panel
// (time, characters left and the finish places).
#pragma once

namespace engine {
class GameObject;
}

namespace content::lava {

/// Builds the MiniGameUIManager canvas and its panels under the template's root.
void BuildPanels(engine::GameObject* root, int places);

}  // namespace content::lava
