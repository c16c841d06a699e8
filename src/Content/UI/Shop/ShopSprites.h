// Pictures of the skin shop drawn in code, white so images tint them: the carousel's arrow
// (a chevron pointing right; turn it for left), the padlock of a locked skin and the soft
// oval a chicken stands on.
#pragma once

#include "Engine/UI/Sprite.h"

namespace content::shop {

engine::Sprite ChevronSprite();
engine::Sprite PadlockSprite();
engine::Sprite StandSprite();

}  // namespace content::shop
