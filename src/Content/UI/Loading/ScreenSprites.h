// Pictures drawn in code for the loading, resume and settings screens, beside the UI kit's
// own: a white stadium that bars and switch tracks tint, the chicken emblem that rides the
// loading bar, the bright sky behind the loading screens, and the two knobs of a switch.
// Each is made once per renderer.
#pragma once

#include "Engine/UI/Sprite.h"

namespace content::sprites {

/// A white stadium (fully rounded ends), for bars and switch tracks.
engine::Sprite Stadium();
/// The chicken's head: white with a red comb, an orange beak and a dark eye.
engine::Sprite ChickenEmblem();
/// A vertical gradient from sky blue at the top to a warm light yellow at the bottom.
engine::Sprite SkyGradient();
/// A switch knob: green with a white tick when on, grey with a white bar when off.
engine::Sprite KnobOn();
engine::Sprite KnobOff();

}  // namespace content::sprites
