/*
 * Hands out a random first waypoint for bots and switches the support bridges on; the control
 * panel's support button calls ActiveBridge through the running game's controller, then clears the
 * jump markers itself.
 */
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"

#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"

namespace MiniGame::TheFloorIsLava {

MoveDirection* MapController::GetStartTarget() const {
    if (_startTarget.empty()) {
        engine::Log::Error("MapController '{}': the course has no start waypoint; the bots stay put",
                           GetGameObject()->Name());
        return nullptr;
    }
    // AddStartTarget accepts a null pointer, so a filled list doesn't guarantee a non-null pick.
    return MiniGame::RandomElement(_startTarget).Get();
}

void MapController::ActiveBridge() {
    if (engine::GameObject* bridges = _bridges.Get()) {
        bridges->SetActive(true);
    } else {
        engine::Log::Error("MapController '{}': no bridges to lay", GetGameObject()->Name());
    }
}

// Reads the bridge object's own active flag rather than keeping a second one; without a bridge
// object the answer is false.
bool MapController::BridgesActive() const {
    const engine::GameObject* bridges = _bridges.Get();
    return bridges && bridges->ActiveSelf();
}

std::vector<MoveDirection*> MapController::StartTargets() const {
    std::vector<MoveDirection*> out;
    for (const auto& t : _startTarget) out.push_back(t.Get());
    return out;
}

}  // namespace MiniGame::TheFloorIsLava
