// The panels of sugar honeycomb: the hold control of step 1, the tap area and force bar of
// step 2 with their hints, the time, and the shape selection with prices and locks.
#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace MiniGame::SugarHoneycomb {
class ShapeInfoSO;
}

namespace content::honeycomb {

/// Builds the game's canvas and panels under root, with one item per shape of the catalog.
void BuildPanels(engine::GameObject* root, const MiniGame::SugarHoneycomb::ShapeInfoSO* catalog);

}  // namespace content::honeycomb
