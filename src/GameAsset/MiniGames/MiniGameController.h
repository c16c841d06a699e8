// Base of every mini-game's controller (the root of its template): the countdown and its
// display event, the start of play, pauses held by several requesters, the outcome taken
// once, game over, the result panel 2.5 s of game time later, and the level analytics.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"

class PlayerBase;

/// How a mini-game ended for the player, as the dump and the simulator read it.
enum class MiniGameResult : int32_t { None = 0, Win = 1, Lose = 2 };
/// "none", "win" or "lose".
const char* ToString(MiniGameResult result);

class MiniGameController : public engine::Component {
public:
    PlayerBase* Player() const { return _player; }
    const std::vector<PlayerBase*>& PlayersAlive() const { return _playersAlive; }
    /// Characters still in play: those of PlayersAlive not eliminated (some games keep the
    /// fallen in the list), or the player alone in a game without a crowd.
    int CharactersInPlay() const;
    bool IsGameOver() const { return _isGameOver; }
    bool GamePaused() const { return _gamePaused; }
    bool IsGameStart() const { return _isGameStart; }
    /// The outcome once GameWin or GameLose has decided it; None before.
    MiniGameResult Result() const { return _result; }
    /// Seconds of play left.
    float GameTime() const { return _gameTime; }
    size_t PauseRequesterCount() const { return _pauseSenders.size(); }

    /// Starts play once; later calls do nothing.
    void StartGame();
    /// Decides the outcome once: the first of GameWin/GameLose wins.
    void GameWin();
    void GameLose();

    // Editor fields of the template.
    void SetPlayer(PlayerBase* player) { _player = player; }
    std::vector<PlayerBase*>& EditPlayersAlive() { return _playersAlive; }
    void SetGameTime(float seconds) { _gameTime = seconds; }
    void SetUpdateTimePerSecond(bool perSecond) { _updateTimePerSecond = perSecond; }
    void SetAutoStart(bool autoStart) { _autoStart = autoStart; }

    /// Seconds of game time between the outcome and the result panel.
    static constexpr float kResultPanelDelay = 2.5f;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    /// Each frame while the game runs and time is left.
    virtual void OnUpdate() = 0;
    virtual void OnGameWin();
    /// Each frame while the game runs and no time is left; a loss unless overridden.
    virtual void Timeup();
    virtual void OnGameLose();
    virtual void OnGameOver();
    /// Opens the win or lose panel.
    virtual void ShowResultPanel(bool win);

    void SetIsGameOver(bool value) { _isGameOver = value; }
    void SetGamePaused(bool value) { _gamePaused = value; }
    void SetIsGameStart(bool value) { _isGameStart = value; }

    PlayerBase* _player = nullptr;
    std::vector<PlayerBase*> _playersAlive;
    float _gameTime = 60.0f;
    int _roundTime = 0;
    bool _updateTimePerSecond = true;
    bool _autoStart = false;

private:
    void OnGamePauseHandler(const void* sender, bool isPause);
    void ScheduleResultPanel(bool win);

    bool _isGameOver = false;
    bool _gamePaused = false;
    bool _isGameStart = false;
    MiniGameResult _result = MiniGameResult::None;
    bool _resultPanelPending = false;
    std::vector<const void*> _pauseSenders;
};

/// Rounds half to even, as the time display does (2.5 → 2, 3.5 → 4).
double RoundHalfToEven(double value, int decimals = 0);
