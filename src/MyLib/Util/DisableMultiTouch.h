// Switches multi-touch off for the rest of the run the first time two fingers are down at
// once, then removes itself: from then on one touch at a time reaches the UI and the game.
#pragma once

#include "Engine/Core/Component.h"

class DisableMultitouch : public engine::Component {
public:
    void Awake() override;
    void Update() override;
};
