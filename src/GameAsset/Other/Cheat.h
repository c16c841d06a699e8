// Keyboard cheats for testing on a machine: keypad plus and minus add or take 1000 coins
// for every frame they are held, W wins the running game. Without the developer tools the
// component removes its object as soon as it is created, so a player's build never cheats.
#pragma once

#include "Engine/Core/Component.h"

class Cheat : public engine::Component {
public:
    static constexpr int kCoinsPerFrame = 1000;

protected:
    void Awake() override;
    void Update() override;
};
