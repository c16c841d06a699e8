#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightAutoPlayer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/GreenLightRedLight/DollBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/FinishLine.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace MiniGame::GreenLightRedLight {

void GreenLightAutoPlayer::Decide(MiniGameController& game) {
    auto* controller = dynamic_cast<GreenLightRedLightController*>(&game);
    PlayerBase* player = game.Player();
    if (!controller || !player || !player->IsAlive() || player->IsSafe()) {
        StopSteering();
        return;
    }
    const DollBehavior* doll = controller->GetGameObject()->GetComponentInChildren<DollBehavior>();
    const FinishLine* finish = controller->GetGameObject()->GetComponentInChildren<FinishLine>();
    const glm::vec3 goal = finish ? finish->GetTransform().Position()
                                  : player->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 10.0f);
    // Before the start the first push on the stick starts the game, on green.
    const bool green = !doll || !doll->IsGameStarted() || doll->GreenLightTime() > 0.0f;
    if (!_seenGreen || *_seenGreen != green) {
        _seenGreen = green;
        _actAt = Clock() + (game.IsGameStart() ? ReactionTime() : 0.0);
        // A careless player now and then does not notice the red light for a good while.
        if (!green && Errs(0.35f, 0.0f)) _actAt += 1.0;
    }
    if (!_shieldDue && game.IsGameStart() && controller->GetGameObject()->ActiveInHierarchy()) {
        _shieldDue = true;
        _shieldAt = Clock() + 1.0 + ReactionTime();
    }
    if (_shieldDue && Clock() >= _shieldAt && !controller->PlayerShieldEnable() &&
        !controller->IsPlayerProtected()) {
        // Once only: the button hides itself after the first press.
        if (TapButton("OnClickShield")) _shieldAt = 1e300;
    }
    if (Clock() >= _actAt) _running = green;
    if (_running) {
        SteerTowards({player->GetTransform().Position().x * 0.5f, goal.y, goal.z + 2.0f});
    } else {
        StopSteering();
    }
}

}  // namespace MiniGame::GreenLightRedLight
