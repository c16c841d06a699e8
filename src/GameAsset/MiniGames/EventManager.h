// The static event hub of a running mini-game: start, pause requests, the remaining time,
// eliminations, finishes and the outcome. Listeners subscribe while enabled.
#pragma once

#include "Engine/Core/Event.h"

class PlayerBase;

namespace MiniGame {

class EventManager {
public:
    /// Seconds left, as displayed.
    static inline engine::Event<float> OnUpdateTimeRemain;
    static inline engine::Event<> OnGameStart;
    /// A requester takes (true) or releases (false) a pause.
    static inline engine::Event<const void*, bool> OnGamePause;
    static inline engine::Event<PlayerBase*> OnPlayerEliminate;
    static inline engine::Event<PlayerBase*> OnPlayerFinishChallenge;
    static inline engine::Event<> OnGameOver;
    static inline engine::Event<> OnGameWin;
    static inline engine::Event<> OnGameLose;
};

}  // namespace MiniGame
