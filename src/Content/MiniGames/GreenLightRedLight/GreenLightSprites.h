// The pictures of the green-light panels, drawn in code: the two lamps of the light
// (a glossy green disc with a white "go" triangle and a glossy red disc with a white
// "stop" square, so the light reads without its colour). Each is made once per renderer.
#pragma once

#include "Engine/UI/Sprite.h"

namespace content::greenlight {

engine::Sprite GreenLamp();
engine::Sprite RedLamp();

}  // namespace content::greenlight
