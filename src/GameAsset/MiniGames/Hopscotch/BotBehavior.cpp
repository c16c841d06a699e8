/*
 * Picks and starts a bot's jumps. DoJump checks the bot's state, ChoosesLeft settles the side from
 * the panels of the step at _currentStep, and JumpTo turns that side into a target for the
 * inherited StartJump. The bot keeps no memory of the bridge: what it knows is read afresh from
 * the panels' state at each jump.
 */
#include "GameAsset/MiniGames/Hopscotch/BotBehavior.h"

#include <glm/glm.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"
#include "GameAsset/Skin/CharacterAnimController.h"

namespace MiniGame::Hopscotch {

namespace {

// A missing panel counts as shattered, which also lets ChoosesLeft use both pointers without null
// checks after its first two tests.
bool Shattered(const Glass* glass) {
    return !glass || !glass->GetGameObject()->ActiveSelf();
}

}  // namespace

void BotBehavior::Awake() {
    Jumper::Awake();
    // Shifts the bot within a circle of radius 0.7 along its own right and forward axes, so the
    // height along its up axis stays as placed.
    const glm::vec2 offset = MiniGame::RandomInsideUnitCircle() * kStartOffsetRadius;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Right() * offset.x +
                          transform.Forward() * offset.y);
    if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
}

void BotBehavior::DoJump() {
    if (IsSafe() || !IsAlive()) return;
    // An order that comes while the last jump (often the long run-up) is still under way is
    // dropped: acting on it would count one step twice.
    if (IsJumping()) return;
    JumpTo(ChoosesLeft());
}

bool BotBehavior::ChoosesLeft() const {
    const HopscotchController* game = Game();
    const BridgeController* bridge = game ? game->Bridge() : nullptr;
    const int steps = bridge ? static_cast<int>(bridge->Steps().size()) : 0;
    if (_currentStep < steps) {
        const BridgeStep& step = bridge->Steps()[static_cast<size_t>(_currentStep)];
        const Glass* left = step.LeftGlass.Get();
        const Glass* right = step.RightGlass.Get();
        if (Shattered(left)) return false;
        if (Shattered(right)) return true;
        // With both panels whole and only the left proven, the left is taken with chance 0.9 + 0.1
        // × 0.5 = 0.95, since a failed trust draw still falls to the even guess below. With
        // neither proven, the guess alone decides.
        if (engine::Random::Value() < kTrustProvenChance) {
            if (left->IsCorrect()) return true;
            if (right->IsCorrect()) return false;
        }
    }
    return engine::Random::Value() < 0.5f;
}

void BotBehavior::JumpTo(bool left) {
    glm::vec3 target;
    // When there is no panel to aim at, as past the last step, the chosen side no longer matters
    // and the bot heads for the end position, or stays where it is without a game.
    if (!PanelPosition(_currentStep, left, target)) {
        const HopscotchController* game = Game();
        target = game ? game->EndPosition() : GetTransform().Position();
    }
    StartJump(target);
}

void BotBehavior::OnFinishChallenge() {
    StopAllCoroutines();
    if (_anim) _anim->ChangeCharacterState(CharacterState::DANCE);
}

}  // namespace MiniGame::Hopscotch
