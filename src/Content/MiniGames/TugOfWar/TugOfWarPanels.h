// The tug-of-war panels under the template's MiniGameUIManager: the controls (the whole
// screen to tap, the energy drink, the tutorial) and the info panel (time, count and the
// pull bar with its tense ends).
#pragma once

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace content::tugofwar {

/// The canvas with both panels, the bar measuring from the player's dead zone.
void BuildPanels(engine::GameObject* root, engine::BoxCollider* myDeadZone);

}  // namespace content::tugofwar
