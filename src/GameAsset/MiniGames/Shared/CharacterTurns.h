// The turn every finish line gives a character: its skin swings round to face back over the
// course, shortest way, over 0.2 s. FinishLineBase is that trigger; games derive from it
// when their finish line does more.
#pragma once

#include "Engine/Core/Component.h"

class PlayerBase;

namespace MiniGame {

/// Seconds the skin takes to turn round at a finish line.
inline constexpr float kFinishTurnTime = 0.2f;

/// Turns the character's skin (its CharacterAnimController) to (0, 180, 0); nothing when it has none.
void TurnSkinToFaceBack(PlayerBase& character);

class FinishLineBase : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    /// A "Player" or "Other Player" character crossed; turns its skin round.
    virtual void OnCharacterCross(PlayerBase& character) { TurnSkinToFaceBack(character); }
};

}  // namespace MiniGame
