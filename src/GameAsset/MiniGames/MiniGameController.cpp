/*
 * Runs one round from countdown to result panel. StartGame opens play, Update then lowers
 * _gameTime frame by frame, and the outcome comes from GameWin, GameLose or the time running out.
 * Update does nothing before the start, during a pause or after the outcome, so the OnUpdate hook
 * is called only in live play. An outcome sets _isGameOver before it calls hooks and raises
 * events; the default hooks schedule the panel and block UI touches until it shows.
 */
#include "GameAsset/MiniGames/MiniGameController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/UI/MiniGame/PanelLose/PanelLose.h"
#include "GameAsset/UI/MiniGame/PanelWin/PanelWin.h"
#include "GameAsset/Util/GameServices.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/EventManager.h"

const char* ToString(MiniGameResult result) {
    switch (result) {
        case MiniGameResult::Win:
            return "win";
        case MiniGameResult::Lose:
            return "lose";
        case MiniGameResult::None:
            break;
    }
    // None and any value outside the enum both end here.
    return "none";
}

double RoundHalfToEven(double value, int decimals) {
    // With 2 decimals the scale is 100: 12.3456 becomes 1234.56, rounds to 1235 and returns as
    // 12.35.
    const double scale = std::pow(10.0, decimals);
    // nearbyint uses the current rounding mode, which is round-half-to-even by default.
    return std::nearbyint(value * scale) / scale;
}

int MiniGameController::CharactersInPlay() const {
    // A list that is not empty is counted alone, so the player must be in it to be included.
    if (_playersAlive.empty()) return _player && _player->IsAlive() ? 1 : 0;
    int inPlay = 0;
    for (const PlayerBase* character : _playersAlive) {
        if (character && character->IsAlive()) ++inPlay;
    }
    return inPlay;
}

void MiniGameController::Start() {
    // Cut, not rounded: 60.9 gives 60, and Update next changes the display when the time is down
    // to 59 or less.
    _roundTime = static_cast<int>(_gameTime);
    if (_updateTimePerSecond) {
        MiniGame::EventManager::OnUpdateTimeRemain.Raise(static_cast<float>(_roundTime));
    } else {
        MiniGame::EventManager::OnUpdateTimeRemain.Raise(static_cast<float>(RoundHalfToEven(_gameTime, 2)));
    }
    if (_autoStart) StartGame();
    GameServices::ResumeGameTime();
    _pauseSenders.clear();
    GameServices::LogLevelStart();
}

void MiniGameController::OnEnable() {
    MiniGame::EventManager::OnGamePause.Subscribe(
        this, [this](const void* sender, bool isPause) { OnGamePauseHandler(sender, isPause); });
}

void MiniGameController::OnDisable() {
    MiniGame::EventManager::OnGamePause.Unsubscribe(this);
}

void MiniGameController::StartGame() {
    if (_isGameStart) return;
    // Set before the event, so a handler that calls StartGame again returns at once.
    _isGameStart = true;
    SoundManager::PlayAudio.Raise(SoundType::SFX_Game_Start);
    MiniGame::EventManager::OnGameStart.Raise();
}

void MiniGameController::Update() {
    if (!_isGameStart || _gamePaused || _isGameOver) return;
    _gameTime -= engine::Time::DeltaTime();
    if (!_updateTimePerSecond) {
        // The last step usually overshoots, for example to -0.01; the display then gets 0 rather
        // than a negative time.
        const double shown = _gameTime >= 0.0f ? RoundHalfToEven(_gameTime, 2) : 0.0;
        MiniGame::EventManager::OnUpdateTimeRemain.Raise(static_cast<float>(shown));
    } else if (_gameTime <= static_cast<float>(_roundTime - 1)) {
        // With _roundTime at 60 this waits for 59 or less: 58.99 rounds to 59, and a long frame
        // that ends at 56.2 goes straight to 56 with a single event.
        _roundTime = static_cast<int>(RoundHalfToEven(_gameTime));
        MiniGame::EventManager::OnUpdateTimeRemain.Raise(static_cast<float>(_roundTime));
    }
    if (_gameTime > 0.0f) {
        OnUpdate();
    } else {
        Timeup();
    }
}

void MiniGameController::OnGamePauseHandler(const void* sender, bool isPause) {
    if (isPause) {
        // A requester is listed once however often it asks, so one release is enough for it.
        if (std::find(_pauseSenders.begin(), _pauseSenders.end(), sender) != _pauseSenders.end()) return;
        _pauseSenders.push_back(sender);
        _gamePaused = true;
        engine::Time::SetTimeScale(0.0f);
        SoundManager::PauseAllSFX.Raise();
        return;
    }
    // With two requesters holding the pause, the first release leaves one in the list and the
    // clock stays at zero; the second one resumes play.
    std::erase(_pauseSenders, sender);
    // A release from a requester that held nothing still resumes when nobody is left.
    if (_pauseSenders.empty()) {
        _gamePaused = false;
        GameServices::ResumeGameTime();
        SoundManager::ResumeAllSFX.Raise();
    }
}

void MiniGameController::GameWin() {
    if (_isGameOver) return;
    // Set before any hook or event runs, so a handler that calls GameWin or GameLose in turn
    // cannot change the outcome.
    _isGameOver = true;
    _result = MiniGameResult::Win;
    OnGameWin();
    OnGameOver();
    MiniGame::EventManager::OnGameWin.Raise();
    SoundManager::PlayAudio.Raise(SoundType::SFX_Game_Win);
    GameServices::LogLevelEnd(true);
}

void MiniGameController::GameLose() {
    if (_isGameOver) return;
    // The same guard as in GameWin.
    _isGameOver = true;
    _result = MiniGameResult::Lose;
    OnGameLose();
    OnGameOver();
    MiniGame::EventManager::OnGameLose.Raise();
    GameServices::LogLevelEnd(false);
}

void MiniGameController::OnGameWin() {
    ScheduleResultPanel(true);
}
void MiniGameController::OnGameLose() {
    ScheduleResultPanel(false);
}
void MiniGameController::OnGameOver() {
    MiniGame::EventManager::OnGameOver.Raise();
}
void MiniGameController::Timeup() {
    // Deciding the outcome is what stops Update from calling Timeup again on the next frame; an
    // override that lets play go on keeps being called.
    GameLose();
}

void MiniGameController::ScheduleResultPanel(bool win) {
    // This block must be matched by one release: the timer gives it after showing the panel, or
    // OnDestroy does while _resultPanelPending is still set.
    Global::EventManager::BlockUIRaycast.Raise(true);
    _resultPanelPending = true;
    Invoke(
        [this, win] {
            // Cleared before the panel opens, so that OnDestroy does not repeat the release below.
            _resultPanelPending = false;
            ShowResultPanel(win);
            Global::EventManager::BlockUIRaycast.Raise(false);
        },
        kResultPanelDelay);
}

void MiniGameController::ShowResultPanel(bool win) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("MiniGameController: the scene has no UIManager; {} cannot be shown",
                           win ? "PanelWin" : "PanelLose");
        return;
    }
    if (win) {
        ui->Show<PanelWin>();
    } else {
        ui->Show<PanelLose>();
    }
}

void MiniGameController::OnDestroy() {
    // The time scale belongs to the whole engine, so a game left during a pause must not leave the
    // clock stopped for whatever follows.
    GameServices::ResumeGameTime();
    // Gone before its result panel came: the touches it blocked for the wait are its to give
    // back, or the next screen would never take a touch.
    if (_resultPanelPending) {
        _resultPanelPending = false;
        Global::EventManager::BlockUIRaycast.Raise(false);
        engine::Log::Warning("MiniGameController: the game was left before its result panel showed");
    }
    // An abandoned game counts as lost for analytics only, never in the saved counts.
    if (!_isGameOver) GameServices::LogLevelEnd(false);
}
