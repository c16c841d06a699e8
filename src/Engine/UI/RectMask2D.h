// Clips the elements below it to its rectangle, for drawing and for touches (a scroll
// view's viewport).
#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class RectMask2D final : public UIBehaviour {};

}  // namespace engine
