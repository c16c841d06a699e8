// Pictures of the result panels drawn in code, white so images tint them: light rays for the
// glow behind a new skin and the x3 badge, a gear for the settings button, the play mark of
// a rewarded advert and a chicken silhouette that stands in while a skin's photo develops.
#pragma once

#include "Engine/UI/Sprite.h"

namespace content::result {

engine::Sprite RaysSprite();
engine::Sprite GearSprite();
engine::Sprite AdPlaySprite();
engine::Sprite SilhouetteSprite();

}  // namespace content::result
