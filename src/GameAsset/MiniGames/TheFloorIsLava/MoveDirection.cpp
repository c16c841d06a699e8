/*
 * Picks a bot's next waypoint at random from two separate lists, one for running and one for
 * jumping, and takes the waypoint's marker off the screen once jumping is no longer needed.
 */
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/MeshRenderer.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"

namespace MiniGame::TheFloorIsLava {

MoveDirection* MoveDirection::RandomOf(const std::vector<engine::Ref<MoveDirection>>& targets) {
    return targets.empty() ? nullptr : MiniGame::RandomElement(targets).Get();
}

MoveDirection* MoveDirection::GetMoveTarget() const {
    return RandomOf(_moveTargets);
}

MoveDirection* MoveDirection::GetJumpTarget() const {
    return RandomOf(_jumpTarget);
}

void MoveDirection::DisableJump() {
    _enableJump = false;
    // Switches off renderers only: the object stays active and _jumpTarget keeps its entries, so
    // GetJumpTarget still answers afterwards.
    for (auto* renderer : GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(false);
}

// Copies in list order and keeps null entries, so an index here matches the same index in
// MoveTargetRefs.
std::vector<MoveDirection*> MoveDirection::MoveTargets() const {
    std::vector<MoveDirection*> out;
    for (const auto& t : _moveTargets) out.push_back(t.Get());
    return out;
}

std::vector<MoveDirection*> MoveDirection::JumpTargets() const {
    std::vector<MoveDirection*> out;
    for (const auto& t : _jumpTarget) out.push_back(t.Get());
    return out;
}

}  // namespace MiniGame::TheFloorIsLava
