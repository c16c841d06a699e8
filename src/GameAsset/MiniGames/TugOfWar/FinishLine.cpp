/*
 * Turns a trigger crossing into the game's result. Entry by a collider tagged FINISH makes the
 * line look up the running controller and report a win or a loss, chosen by the line's own side
 * flag.
 */
#include "GameAsset/MiniGames/TugOfWar/FinishLine.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::TugOfWar {

void FinishLine::OnTriggerEnter(engine::Collider* other) {
    // Null and colliders with other tags are dropped before the controller lookup, so they log no
    // error.
    if (!other || !other->GetGameObject()->CompareTag(TagHelper::FINISH)) return;
    TugOfWarController* controller = RunningGame::As<TugOfWarController>(this);
    if (!controller) {
        engine::Log::Error("FinishLine '{}': the rope's marker crossed it but no tug-of-war game is running",
                           GetGameObject()->Name());
        return;
    }
    // The controller takes the first result only.
    if (_isAllyFinishLine) {
        controller->GameWin();
    } else {
        controller->GameLose();
    }
}

}  // namespace MiniGame::TugOfWar
