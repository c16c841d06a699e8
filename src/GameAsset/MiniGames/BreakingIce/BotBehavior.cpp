/*
 * Drives a bot between standing, running and falling. Game events choose a target cube,
 * FixedUpdate moves the bot towards it each physics step until it arrives, and a trigger zone
 * makes it fall. Every state change passes through ChangeState, which keeps the animation, the
 * snow effect and the movement in step. Searches share one hit list across the crowd, while the
 * cubes found stay in the bot's own list.
 */
#include "GameAsset/MiniGames/BreakingIce/BotBehavior.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"
#include "GameAsset/MiniGames/BreakingIce/EventManager.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"
#include "GameAsset/MiniGames/Shared/StateChange.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::BreakingIce {

// Null when the running game is not breaking ice, so callers check before use.
MapController* BotBehavior::Map() const {
    auto* game = RunningGame::As<BreakingIceController>(this);
    return game ? game->MapController() : nullptr;
}

void BotBehavior::Start() {
    _tempTarget2 = glm::vec2(0.0f);
    _state = BotState::IDLE;
    // Shifts the start along the bot's own right and forward axes, so bots placed on one spot
    // spread out.
    const glm::vec2 offset = MiniGame::RandomInsideUnitCircle();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Right() * offset.x +
                          transform.Forward() * offset.y);
}

// The plain EventManager is breaking ice's own; the qualified one is shared by the mini-games. The
// handlers capture this, so each subscription here needs its match in OnDisable.
void BotBehavior::OnEnable() {
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { RunToRandomCube(); });
    EventManager::OnMapReverted.Subscribe(this, [this] { RunToRandomCube(); });
    EventManager::OnMapStartChange.Subscribe(this, [this] { OnMapStartChange(); });
}

void BotBehavior::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    EventManager::OnMapReverted.Unsubscribe(this);
    EventManager::OnMapStartChange.Unsubscribe(this);
    // A reaction still pending must not send a fallen or finished bot running.
    StopCoroutine(_reactRoutine);
    // Nor does a bot that no longer runs (caught, or stopped for the dance) kick up snow.
    if (auto* fx = _smokeRunFX.Get()) fx->Stop();
}

glm::vec3 BotBehavior::GetDirection() const {
    return MiniGame::HorizontalDirection(GetTransform().Position(), _tempTarget);
}

void BotBehavior::RunTo(const glm::vec3& target) {
    _tempTarget = target;
    // The second component holds the world z, for the flat distance test in FixedUpdate.
    _tempTarget2 = {target.x, target.z};
    ChangeState(BotState::RUN);
}

void BotBehavior::RunToRandomCube() {
    MapController* map = Map();
    // Without a map or a cube the bot keeps its present target and state.
    if (engine::Transform* cube = map ? map->GetRandomIceCube() : nullptr) RunTo(cube->Position());
}

void BotBehavior::OnMapStartChange() {
    // Drops a reaction still waiting from an earlier pattern, so only the latest one sends the bot
    // running. Each bot draws its own delay, so the crowd does not turn all at once.
    StopCoroutine(_reactRoutine);
    _reactRoutine = Invoke([this] { ChooseSafePlace(); }, engine::Random::Range(0.0f, kMaxReactDelay));
}

std::vector<engine::RaycastHit>& BotBehavior::SearchHits() {
    static std::vector<engine::RaycastHit> hits;
    return hits;
}

void BotBehavior::Prewarm() {
    _found.reserve(kSearchRoom);
    SearchHits().reserve(kSearchRoom);
}

const std::vector<engine::Transform*>& BotBehavior::FindWalkableCubes(float radius) const {
    const uint32_t ground = 1u << LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND);
    // For a bot at height 0 the sphere's centre travels from 20 down to -10, passing through the
    // floor around it.
    const glm::vec3 from = GetTransform().Position() + glm::vec3(0.0f, kSearchHeight, 0.0f);
    // The whole crowd searches at each drop: one list of hits for all of them (main thread),
    // and each bot's own list of cubes, both kept.
    std::vector<engine::RaycastHit>& hits = SearchHits();
    engine::Physics::SphereCastAll(from, radius, {0.0f, -1.0f, 0.0f}, kSearchDistance, ground, false, hits);
    _found.clear();
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* object = hit.HitCollider ? hit.HitCollider->GetGameObject() : nullptr;
        // Being on the ground layer is not enough: only objects tagged walkable count as a place
        // to run to.
        if (object && object->CompareTag(TagHelper::WALKABLE)) _found.push_back(&object->GetTransform());
    }
    return _found;
}

const std::vector<engine::Transform*>& BotBehavior::SearchWalkableCubes(std::vector<float>* radii) const {
    float radius = kFirstSearchRadius;
    if (radii) radii->push_back(radius);
    const std::vector<engine::Transform*>* found = &FindWalkableCubes(radius);
    // The limit is tested before doubling, so the radii run 1.5, 3, 6, 12 and 24: 12 is still
    // below 15 and allows one last, wider search. The result may still be empty.
    while (found->empty() && radius < kSearchRadiusLimit) {
        radius *= 2.0f;
        if (radii) radii->push_back(radius);
        found = &FindWalkableCubes(radius);
    }
    return *found;
}

void BotBehavior::ChooseSafePlace() {
    // This runs up to half a second after the pattern began, and the bot may have been caught or
    // switched off meanwhile.
    if (!_isAlive || !Enabled()) return;
    // With a share of 0.2, a draw of 0.13 runs to any cube and a draw of 0.5 goes on to the
    // search.
    if (engine::Random::Value() < kRandomCubeChance) {
        RunToRandomCube();
        return;
    }
    const std::vector<engine::Transform*>& found = SearchWalkableCubes();
    if (found.empty()) {
        // Nowhere safe in reach: any cube, even one about to drop.
        RunToRandomCube();
        return;
    }
    // Picks at random among the cubes of the narrowest search that found some, so the choice is
    // close by but not always the nearest. The position is read at once, before another search can
    // refill the list.
    RunTo(MiniGame::RandomElement(found)->Position());
}

void BotBehavior::FixedUpdate() {
    // A falling bot stops here too, so nothing steers it back towards its old target.
    if (_state != BotState::RUN || _isRestrictMovement) return;
    const glm::vec3 p = GetTransform().Position();
    // Height is ignored: a bot 0.12 off in x and 0.16 in z is 0.2 away and has arrived.
    if (glm::length(glm::vec2(p.x, p.z) - _tempTarget2) <= kArriveDistance) {
        ChangeState(BotState::IDLE);
        return;
    }
    const glm::vec3 direction = GetDirection();
    // A zero direction gives no heading, so the step is skipped.
    if (glm::dot(direction, direction) > 0.0f) Move({direction.x, direction.z}, _speed);
}

void BotBehavior::OnTriggerEnter(engine::Collider* other) {
    PlayerBase::OnTriggerEnter(other);
    if (!other || !other->GetGameObject()->CompareTag(TagHelper::RESTRICT_MOVEMENT)) return;
    ChangeState(BotState::FALL);
    // Set after ChangeState because entering FALL calls StopMove, which would otherwise act on the
    // sinking speed. Bots not moved by their rigidbody are left alone.
    if (_moveByRigidbody && _rigidbody) _rigidbody->SetVelocity({0.0f, -kFallSpeed, 0.0f});
}

void BotBehavior::ChangeState(BotState state) {
    // A refused change skips everything below, so effects and the fall sound are not started
    // again.
    if (!MiniGame::ChangeState(_state, state)) return;
    switch (state) {
        case BotState::IDLE:
            if (_anim) _anim->ChangeCharacterState(CharacterState::IDLE);
            if (auto* fx = _smokeRunFX.Get()) fx->Stop();
            StopMove();
            _isMoving = false;
            break;
        case BotState::RUN:
            // Only the look changes here; the motion itself comes from FixedUpdate.
            if (_anim) _anim->ChangeCharacterState(CharacterState::RUN);
            if (auto* fx = _smokeRunFX.Get()) fx->Play();
            break;
        case BotState::FALL:
            StopMove();
            _isMoving = false;
            if (_anim) _anim->ChangeCharacterState(CharacterState::FALL);
            if (auto* fx = _smokeRunFX.Get()) fx->Stop();
            SoundManager::PlayAudio.Raise(SoundType::SFX_Fall);
            break;
    }
}

}  // namespace MiniGame::BreakingIce
