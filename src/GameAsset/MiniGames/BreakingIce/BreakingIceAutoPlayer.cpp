#include "GameAsset/MiniGames/BreakingIce/BreakingIceAutoPlayer.h"

#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace MiniGame::BreakingIce {

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Steady(const IceCube& cube) {
    return cube.Resting() && !cube.Shaking();
}

}  // namespace

IceCube* BreakingIceAutoPlayer::NearestSteadyCube(const MapController& map, const glm::vec3& from) {
    IceCube* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Transform* t : map.AllIceCube()) {
        auto* cube = t ? t->GetGameObject()->GetComponent<IceCube>() : nullptr;
        if (!cube || !Steady(*cube)) continue;
        const float d = FlatDistance(cube->DefaultPos(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = cube;
        }
    }
    return best;
}

void BreakingIceAutoPlayer::Decide(MiniGameController& game) {
    auto* controller = dynamic_cast<BreakingIceController*>(&game);
    MapController* map = controller ? controller->MapController() : nullptr;
    PlayerBase* player = game.Player();
    if (!map || !player || !player->IsAlive() || !player->Enabled()) {
        StopSteering();
        return;
    }
    const glm::vec3 at = player->GetTransform().Position();
    if (!game.IsGameStart()) {
        // The first push on the stick starts the game: a nudge forward until it has.
        SteerTowards(at + glm::vec3(0.0f, 0.0f, 1.0f));
        return;
    }

    // What a person sees: is the ice under the chicken (or where it is heading) shaking?
    IceCube* under = map->CubeAt(at);
    IceCube* heading = _goal ? map->CubeAt(*_goal) : nullptr;
    const bool danger = (under && !Steady(*under)) || (heading && !Steady(*heading)) || !under;
    if (danger && !_seenShaking) {
        _seenShaking = true;
        _actAt = Clock() + ReactionTime();
        // A careless player notices late, or runs for a cube that is about to go.
        if (Errs(0.6f, 0.0f)) _actAt += kLateNotice;
        _careless = Errs(0.35f, 0.0f);
        _goal.reset();
    }
    if (!danger) _seenShaking = false;

    // The cube run for has started shaking too: look again.
    if (_goal && heading && !Steady(*heading) && !_careless) _goal.reset();
    if (_seenShaking && Clock() >= _actAt && !_goal) {
        IceCube* target = nullptr;
        if (_careless) {
            engine::Transform* any = map->GetRandomIceCube();
            target = any ? any->GetGameObject()->GetComponent<IceCube>() : nullptr;
        } else {
            target = NearestSteadyCube(*map, at);
        }
        if (target) _goal = target->DefaultPos();
    }
    if (_goal && FlatDistance(*_goal, at) > kStandDistance) {
        SteerTowards({_goal->x, at.y, _goal->z});
    } else {
        StopSteering();
        if (_goal && !danger) _goal.reset();
    }
}

}  // namespace MiniGame::BreakingIce
