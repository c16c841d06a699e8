// A scene in the game's look for the render benchmark and the demo picture: a sunny field
// of low-poly props and characters with blob shadows, a gradient sky, dust, and a UI panel.
#pragma once

#include "Engine/Render/DrawList2D.h"

#include <glm/glm.hpp>

namespace renderdemo {

/// Builds the world into the current scene (a Runtime must exist).
void BuildWorld(int meshCount);
/// Fills a UI list for a picture of the given size: a top bar, a panel of tiles, a button.
void BuildUi(engine::DrawList2D& list, glm::ivec2 picture, int quadCount);

}  // namespace renderdemo
