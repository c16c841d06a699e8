/*
 * Paces the bots by the player's step count. Start looks up the player, the game-start event
 * launches the IE_Dispatch coroutine, and that coroutine alternates between waiting for the player
 * and ordering a growing group of bots to jump through DoJump. The loss event stops it through the
 * _dispatch handle.
 */
#include "GameAsset/MiniGames/Hopscotch/BotManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/Hopscotch/BotBehavior.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"

namespace MiniGame::Hopscotch {

void BotManager::Start() {
    HopscotchController* game = HopscotchController::Of(this);
    _player = game ? dynamic_cast<PlayerController*>(game->Player()) : nullptr;
    if (!_player) {
        engine::Log::Error("BotManager '{}': the game has no glass-bridge player; the bots stay put",
                           GetGameObject()->Name());
    }
}

void BotManager::OnEnable() {
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
    MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { StopCoroutine(_dispatch); });
}

void BotManager::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    MiniGame::EventManager::OnGameLose.Unsubscribe(this);
}

void BotManager::OnGameStart() {
    // Ends an earlier dispatch first, so two coroutines never order the same bots at once.
    StopCoroutine(_dispatch);
    _dispatch = StartCoroutine(IE_Dispatch());
}

engine::Routine BotManager::IE_Dispatch() {
    engine::Ref<PlayerController> player = _player;
    auto playerSteps = [player] {
        const PlayerController* p = player.Get();
        // A player that is gone counts as step 0, so the waits below simply keep waiting.
        return p ? p->CurrentStep() : 0;
    };
    auto firstPass = engine::WaitUntil([playerSteps] { return playerSteps() >= kFirstPassAtStep; });
    co_await firstPass;
    size_t n = 1;
    while (true) {
        // Looked up again for each bot, because the list and its objects may change during the
        // wait between jumps. Once n exceeds the list's size, the size alone is the limit.
        for (size_t i = 0; i < _bots.size() && i < n; ++i) {
            BotBehavior* bot = _bots[i].Get();
            // A fallen bot is passed over without holding up the ones behind it.
            if (!bot || !bot->IsAlive()) continue;
            bot->DoJump();
            co_await engine::WaitForSeconds(kJumpInterval);
        }
        // After the first pass n is 2, so the next needs the player at step 3 and then sends up to
        // two bots. If the player is already further on, the wait ends without a new landing and
        // only the pass delay remains.
        ++n;
        auto nextLanding =
            engine::WaitUntil([playerSteps, n] { return static_cast<int>(n) < playerSteps(); });
        co_await nextLanding;
        co_await engine::WaitForSeconds(kPassDelay);
    }
}

}  // namespace MiniGame::Hopscotch
