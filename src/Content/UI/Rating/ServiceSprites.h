// Pictures of the rating panel and the connectivity gate, drawn in code: a gold and a
// silver star, and a Wi-Fi fan crossed out. Made once per renderer.
#pragma once

#include "Engine/UI/Sprite.h"

namespace content::services {

engine::Sprite GoldStarSprite();
engine::Sprite SilverStarSprite();
engine::Sprite NoWifiSprite();

}  // namespace content::services
