#include "GameAsset/MiniGames/TheFloorIsLava/LavaAutoPlayer.h"

#include <cmath>
#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"

namespace MiniGame::TheFloorIsLava {

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

/// The waypoint of the list that lies straightest ahead: the least sideways step.
MoveDirection* Pointer(MoveDirection* option) {
    return option;
}
MoveDirection* Pointer(const engine::Ref<MoveDirection>& option) {
    return option.Get();
}

template <typename Options>
MoveDirection* Straightest(const Options& options, const glm::vec3& at) {
    MoveDirection* best = nullptr;
    float bestSide = std::numeric_limits<float>::max();
    for (const auto& entry : options) {
        MoveDirection* option = Pointer(entry);
        if (!option) continue;
        const float side = std::abs(option->GetTransform().Position().x - at.x);
        if (side < bestSide) {
            bestSide = side;
            best = option;
        }
    }
    return best;
}

}  // namespace

void LavaAutoPlayer::Plan(TheFloorIsLavaController& game, const glm::vec3& at) {
    _planned = true;
    // The less skilled, the likelier the player takes the easy way over the bridges.
    _useBridges = Errs(1.0f, 0.0f);
    const MapController* map = game.MapController();
    _next = map ? Straightest(map->StartTargets(), at) : nullptr;
    _from = at;
    _wobblePhase = engine::Random::Range(0.0f, 6.28f);
    DrawJumpTiming();
}

void LavaAutoPlayer::DrawJumpTiming() {
    // A careful player presses a little before the edge; a careless one anywhere from far too
    // early to a step over it.
    const float spread = 0.15f + 1.1f * (1.0f - Skill());
    _jumpLead = kJumpLead + engine::Random::Range(-spread, spread);
}

bool LavaAutoPlayer::Advance(const glm::vec3& at) {
    const MoveDirection* reached = _next.Get();
    if (!reached) return false;
    MoveDirection* next = Straightest(reached->MoveTargetRefs(), at);
    if (!next) next = Straightest(reached->JumpTargetRefs(), at);
    _next = next;
    DrawJumpTiming();
    // Now and then a less careful player stops to look before going on.
    if (Errs(0.6f, 0.0f)) _holdUntil = Clock() + ReactionTime();
    return next != nullptr;
}

void LavaAutoPlayer::Decide(MiniGameController& baseGame) {
    auto* game = dynamic_cast<TheFloorIsLavaController*>(&baseGame);
    PlayerBase* player = baseGame.Player();
    if (!game || !player || !player->IsAlive() || player->IsSafe() || baseGame.IsGameOver()) {
        StopSteering();
        return;
    }
    const glm::vec3 at = player->GetTransform().Position();
    if (!_planned) Plan(*game, at);

    if (_useBridges && !_bridgesAsked && baseGame.IsGameStart()) {
        if (_bridgesAt == 0.0) _bridgesAt = Clock() + 2.0 * ReactionTime();
        if (Clock() >= _bridgesAt && TapButton("PanelControl/OnClickSupportButton")) _bridgesAsked = true;
    }

    MoveDirection* next = _next.Get();
    if (!next) {
        // Past the last marker: straight on over the finish line.
        SteerTowards(at + glm::vec3(0.0f, 0.0f, 5.0f));
        return;
    }
    const glm::vec3 goal = next->GetTransform().Position();
    const bool edge = !next->JumpTargetRefs().empty() && next->MoveTargetRefs().empty();
    const bool bridged = _bridgesAsked && game->MapController() && game->MapController()->BridgesActive();

    if (edge && !bridged) {
        // How far short of the edge marker the player is along the way toward it; negative
        // once past it.
        const glm::vec3 way = goal - _from;
        const float length = glm::length(glm::vec2(way.x, way.z));
        const float remaining = length > 1e-4f ? glm::dot(glm::vec2(goal.x - at.x, goal.z - at.z),
                                                          glm::vec2(way.x, way.z) / length)
                                               : FlatDistance(at, goal);
        if (remaining <= _jumpLead) {
            if (player->IsOnGround) TapButton("PanelControl/OnClickJump");
            _from = goal;
            Advance(at);
            return;
        }
    } else if (FlatDistance(at, goal) <= kReachRadius && player->IsOnGround) {
        _from = goal;
        if (!Advance(at)) return;
    }

    if (Clock() < _holdUntil) {
        StopSteering();
        return;
    }
    // A less steady hand weaves from side to side around the line.
    _wobblePhase += 0.05f;
    const float wobble = 0.9f * (1.0f - Skill()) * std::sin(_wobblePhase);
    SteerTowards(goal + glm::vec3(wobble, 0.0f, 0.0f));
}

}  // namespace MiniGame::TheFloorIsLava
