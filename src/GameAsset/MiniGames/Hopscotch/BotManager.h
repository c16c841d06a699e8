// Sends the bots across behind the player: once the player has landed on two steps the first
// bot jumps, and each further landing of the player starts, a second later, a pass in which
// one more bot joins and every bot still in the game jumps once, 0.3 s apart, in queue order.
// A loss stops the passes (jumps already under way finish).
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace MiniGame::Hopscotch {

class BotBehavior;
class PlayerController;

class BotManager : public engine::Component {
public:
    /// Scaled seconds between two bots' jumps in a pass.
    static constexpr float kJumpInterval = 0.3f;
    /// Scaled seconds from the player's landing to the next pass.
    static constexpr float kPassDelay = 1.0f;
    /// The player's landings before the first bot sets off.
    static constexpr int kFirstPassAtStep = 2;

    /// Editor field: the bots in the order they set off.
    std::vector<engine::Ref<BotBehavior>>& EditBots() { return _bots; }
    const std::vector<engine::Ref<BotBehavior>>& Bots() const { return _bots; }
    /// The passes are running.
    bool IsDispatching() const { return IsCoroutineRunning(_dispatch); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    engine::Routine IE_Dispatch();

    std::vector<engine::Ref<BotBehavior>> _bots;
    engine::Ref<PlayerController> _player;
    engine::RoutineHandle _dispatch;
};

}  // namespace MiniGame::Hopscotch
