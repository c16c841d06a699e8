// The trigger under a course that takes whoever falls in: by default the character is
// eliminated and disappears 3 s later. Each game's dead zone derives from it to add its own
// rule (the player's fall losing the game at once, a splash, a burn).
#pragma once

#include "Engine/Core/Component.h"

class PlayerBase;

namespace MiniGame {

class DeadZoneBase : public engine::Component {
public:
    /// Seconds a fallen character stays in view before it is deactivated.
    static constexpr float kHideDelay = 3.0f;

    void OnTriggerEnter(engine::Collider* other) override;

protected:
    /// A character entered; the default eliminates it and hides it kHideDelay later.
    virtual void OnCharacterEnter(PlayerBase& character);
};

}  // namespace MiniGame
