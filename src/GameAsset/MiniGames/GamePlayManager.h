// The mini-game scene's manager: instantiates the selected game, chains the next unplayed
// game of the visit in the same scene, and asks for the rating prompt when the scene is
// left mid-game.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "MyLib/Util/Singleton.h"

#include <vector>

class MiniGameInfo;

class GamePlayManager : public Singleton<GamePlayManager> {
public:
    /// Replaces the current game instance by a new instance of the selected game.
    void InitiateGame();
    void RestartGame() { InitiateGame(); }
    /// Chains the next unplayed game; false when none is left and home is loading instead.
    bool StartGameRandom();

    /// The running controller as T; null when there is none or it is not a T (logged).
    template <typename T>
    T* GetGameController() const {
        MiniGameController* controller = _gameController.Get();
        if (!controller) return nullptr;
        T* typed = dynamic_cast<T*>(controller);
        if (!typed) {
            engine::Log::Error("GetGameController: the running game is a {}, not the type asked for",
                               controller->TypeName());
        }
        return typed;
    }
    MiniGameController* GameController() const { return _gameController.Get(); }
    /// The games of this visit not played yet, by mode (the catalog owns their records).
    const std::vector<MiniGameMode>& PendingGames() const { return _pendingGames; }
    bool IsShowRateCall() const { return _isShowRateCall; }

    /// Raised once home has loaded after the last game of a visit: the home screen opens
    /// its game list at once, without the opening animation.
    static inline engine::Event<> OnReturnedHomeWithGameList;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Instantiate();
    const MiniGameInfo* ChooseNextGame();

    engine::Ref<MiniGameController> _gameController;
    std::vector<MiniGameMode> _pendingGames;
    bool _isShowRateCall = false;
};
