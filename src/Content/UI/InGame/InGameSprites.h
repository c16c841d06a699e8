// Icons drawn in code for the in-game panels' buttons, white so images tint them: the pause
// bars, the play triangle and the house. Each is made once per renderer.
#pragma once

#include "Engine/UI/Sprite.h"

namespace content::ingame {

engine::Sprite PauseIcon();
engine::Sprite PlayIcon();
engine::Sprite HomeIcon();

}  // namespace content::ingame
