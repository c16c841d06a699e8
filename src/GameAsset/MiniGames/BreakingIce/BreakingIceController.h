// The controller of breaking ice: starts a drop cycle on the floor every couple of seconds
// while the floor is still and the cycle can end within 2 s after the timer, loses at once
// when the player falls in, wins at time-up for a player still standing on the ice, and
// makes the survivors dance.
#pragma once

#include "GameAsset/MiniGames/MiniGameController.h"

namespace MiniGame::BreakingIce {

class MapController;

class BreakingIceController : public MiniGameController {
public:
    /// How far the cycle may run past the timer, seconds.
    static constexpr float kCycleOverrun = 2.0f;
    /// A player whose feet are this far below the top of the ice is falling, not standing.
    static constexpr float kFallenDepth = 0.5f;

    BreakingIceController();

    class MapController* MapController() const {
        return _mapController;
    }
    float WaitCountDown() const { return _waitCountDown; }

    // Editor fields.
    void SetMapController(class MapController* map) { _mapController = map; }
    /// Also resets the count-down, as a freshly made controller has it.
    void SetMapCooldownTime(float seconds);
    /// The height of the top of the ice, for telling a standing player from a falling one.
    void SetFloorTop(float y) { _floorTop = y; }

    /// The player is in the water or on the way: eliminated, caught by a hole's zone, or
    /// below the ice.
    bool PlayerHasFallen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Timeup() override;
    void OnGameWin() override;

private:
    void OnPlayerEliminate(PlayerBase* character);

    class MapController* _mapController = nullptr;
    float _mapCooldownTime = 2.0f;
    float _waitCountDown = 2.0f;
    float _floorTop = 0.0f;
};

}  // namespace MiniGame::BreakingIce
