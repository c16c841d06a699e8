// The glass bridge's own panels under its MiniGameUIManager: the info panel (time and
// count), and the controls (the tap-to-start card with the rules, the "remember the path"
// banner of the preview, the two jump buttons and the X-ray).
#pragma once

namespace engine {
class GameObject;
}

namespace content::hopscotch {

/// Builds the MiniGameUIManager canvas and its panels under the template's root.
void BuildPanels(engine::GameObject* root);

}  // namespace content::hopscotch
