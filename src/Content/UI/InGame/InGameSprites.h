// Pictures drawn in code for the in-game panels: white shapes and icons that images tint
// (a disc, a rounded box, the pause bars, the play triangle, the house). Each is made once
// per renderer.
#pragma once

#include "Engine/UI/Sprite.h"

#include <glm/glm.hpp>

namespace content::ingame {

engine::Sprite Disc();
/// A box of the given size (UI units) with corners of the given radius.
engine::Sprite RoundedBox(glm::vec2 size, float radius);
engine::Sprite PauseIcon();
engine::Sprite PlayIcon();
engine::Sprite HomeIcon();

}  // namespace content::ingame
