// The breaking-ice panels under the template's MiniGameUIManager: the top-down stick (its
// first push starts the game), the control panel, and the info panel with the time, the
// count and the how-to-play card.
#pragma once

namespace engine {
class GameObject;
}

namespace content::breakingice {

void BuildPanels(engine::GameObject* root);

}  // namespace content::breakingice
