// Small components that hide their object on a game event: a tutorial goes once play
// begins, a stick panel once the game is decided. Subscribed while enabled, like every
// listener of the mini-game hub.
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame {

class HideOnGameStart : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

class HideOnGameOver : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace MiniGame
