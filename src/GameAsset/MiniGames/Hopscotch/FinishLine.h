// The finish platform beyond the last step: a character that lands on it has crossed and
// reaches safety (the player's crossing wins the game, through the player's finish hook).
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame::Hopscotch {

class FinishLine : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace MiniGame::Hopscotch
