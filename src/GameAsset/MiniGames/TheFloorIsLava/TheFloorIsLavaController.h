// The controller of the floor is lava: the finish has a limited number of places. The player
// wins by taking one; the player loses by touching the lava, when bots take the last place,
// or when time runs out. The lava's sound loops until the end, and several fingers may
// touch the screen (the stick and the jump button) while the game is on.
#pragma once

#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/MiniGameController.h"

namespace MiniGame::TheFloorIsLava {

class MapController;

class TheFloorIsLavaController : public MiniGameController {
public:
    TheFloorIsLava::MapController* MapController() const { return _mapController.Get(); }
    int LimitPlayerFinishChallenge() const { return _limitPlayerFinishChallenge; }
    /// Places taken so far.
    int TotalPlayerFinish() const { return _totalPlayerFinish; }
    int PlacesLeft() const;

    // Editor fields.
    void SetMapController(TheFloorIsLava::MapController* map);
    void SetLimitPlayerFinishChallenge(int places) { _limitPlayerFinishChallenge = places; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnUpdate() override {}
    void OnGameLose() override;
    void OnGameOver() override;

private:
    void OnPlayerFinishChallenge(PlayerBase* character);
    void OnPlayerEliminate(PlayerBase* character);
    /// Stops the characters still in play (standing ones go idle) and eliminates them; those
    /// already eliminated keep their fall, and those that finished keep their dance.
    void StopCharactersInPlay();

    engine::Ref<TheFloorIsLava::MapController> _mapController;
    int _limitPlayerFinishChallenge = 8;
    int _totalPlayerFinish = 0;
};

}  // namespace MiniGame::TheFloorIsLava
