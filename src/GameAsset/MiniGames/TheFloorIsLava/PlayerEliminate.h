// The sinking of a character that touched the lava: disabled until then. On its first frame
// it takes the body and its colliders out of the physics, shows the fall and plays the burn; then the
// character sinks 0.4 units a second for five seconds and disappears.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

class CharacterAnimController;

namespace MiniGame::TheFloorIsLava {

class PlayerEliminate : public engine::Component {
public:
    /// Units a second the character sinks.
    static constexpr float kSinkSpeed = 0.4f;

    float SinkTime() const { return _sinkTime; }
    /// Editor field: seconds before the character disappears.
    void SetSinkTime(float seconds) { _sinkTime = seconds; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<CharacterAnimController> _anim;
    float _sinkTime = 5.0f;
};

}  // namespace MiniGame::TheFloorIsLava
