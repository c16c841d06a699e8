// The controller of the glass bridge: holds the bridge, the take-off point before the first
// step and the bots' landing point beyond the last one, and keeps the bridge's tune playing
// until the game is decided. The rules live in the bridge, the dead zone, the finish line
// and the jumpers; time-up is a loss.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/Hopscotch/BridgeController.h"
#include "GameAsset/MiniGames/MiniGameController.h"

namespace MiniGame::Hopscotch {

class HopscotchController : public MiniGameController {
public:
    BridgeController* Bridge() const { return _bridge.Get(); }
    /// Where every character runs before its first jump.
    glm::vec3 JumpPosition() const;
    /// Where the bots land beyond the last step.
    glm::vec3 EndPosition() const;

    // Editor fields.
    void SetBridge(BridgeController* bridge) { _bridge = bridge; }
    void SetJumpPosition(engine::GameObject* marker) { _jumpPosition = marker; }
    void SetEndPosition(engine::GameObject* marker) { _endPosition = marker; }

    /// The running glass-bridge game seen from one of its parts, or the flow's running game.
    static HopscotchController* Of(const engine::Component* from);

protected:
    void Awake() override;
    void OnUpdate() override {}

private:
    engine::Ref<BridgeController> _bridge;
    engine::Ref<engine::GameObject> _jumpPosition;
    engine::Ref<engine::GameObject> _endPosition;
};

}  // namespace MiniGame::Hopscotch
