// One of the two lines across the rope's path (a trigger): when the rope's marker (a
// collider tagged "Finish") crosses the ally line the player's team wins; the other line
// loses the game.
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame::TugOfWar {

class FinishLine : public engine::Component {
public:
    bool IsAllyFinishLine() const { return _isAllyFinishLine; }
    /// Editor field: crossing this line wins the game.
    void SetIsAllyFinishLine(bool ally) { _isAllyFinishLine = ally; }

    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool _isAllyFinishLine = false;
};

}  // namespace MiniGame::TugOfWar
