// A breaking-ice bot: runs to a random cube at the start and whenever the floor is whole
// again; when a pattern starts shaking it looks, a moment later, for the nearest walkable
// cube (a widening search down onto the ice) and runs there, or now and then just anywhere;
// caught in a hole's zone it falls into the water.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/BreakingIce/BotState.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace engine {
class Transform;
}

namespace MiniGame::BreakingIce {

class MapController;

class BotBehavior : public PlayerBase {
public:
    /// The longest pause before a bot reacts to a shaking pattern, seconds.
    static constexpr float kMaxReactDelay = 0.5f;
    /// Share of reactions that run to any cube instead of searching.
    static constexpr float kRandomCubeChance = 0.2f;
    static constexpr float kFirstSearchRadius = 1.5f;
    /// The search widens (doubling) while its radius is below this.
    static constexpr float kSearchRadiusLimit = 15.0f;
    /// The search sphere starts this high above the bot and goes down this far.
    static constexpr float kSearchHeight = 20.0f;
    static constexpr float kSearchDistance = 30.0f;
    /// Hits and cubes a search keeps room for (a search over the whole floor fits).
    static constexpr size_t kSearchRoom = 256;
    /// Arrived when this close on the ground plane.
    static constexpr float kArriveDistance = 0.2f;
    /// Sinking speed on entering a hole's zone.
    static constexpr float kFallSpeed = 0.5f;

    BotState State() const { return _state; }
    const glm::vec3& TempTarget() const { return _tempTarget; }
    /// The horizontal unit direction to the target; zero when it is (nearly) straight below.
    glm::vec3 GetDirection() const;

    /// Every walkable cube a sphere of the radius finds straight down from above the bot.
    /// The bot's kept list, valid until its next search.
    const std::vector<engine::Transform*>& FindWalkableCubes(float radius) const;
    /// The search: radius 1.5, doubling while nothing is found and the radius is below 15.
    /// The radii searched are added to `radii` when given.
    const std::vector<engine::Transform*>& SearchWalkableCubes(std::vector<float>* radii = nullptr) const;

    // Editor fields.
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    float Speed() const { return _speed; }
    void SetSmokeRunFX(engine::ParticleSystem* fx) { _smokeRunFX = fx; }

    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Room for a wide search, made with the floor rather than at the first drop.
    void Prewarm() override;

private:
    MapController* Map() const;
    void RunToRandomCube();
    void RunTo(const glm::vec3& target);
    void OnMapStartChange();
    void ChooseSafePlace();
    void ChangeState(BotState state);

    float _speed = 2.5f;
    BotState _state = BotState::IDLE;
    glm::vec3 _tempTarget{0.0f};
    glm::vec2 _tempTarget2{0.0f};
    engine::Ref<engine::ParticleSystem> _smokeRunFX;
    engine::RoutineHandle _reactRoutine;
    mutable std::vector<engine::Transform*> _found;
    /// The hits of the crowd's searches, one list for all (main thread).
    static std::vector<engine::RaycastHit>& SearchHits();
};

}  // namespace MiniGame::BreakingIce
