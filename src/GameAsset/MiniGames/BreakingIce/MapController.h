// The ice floor: runs one drop cycle at a time (the earthquake and a random pattern shaking,
// the drop with its restrict zones and snow, the hang, the rise, the floor whole again) and
// hands out random cubes as the bots' targets.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/BreakingIce/IceCubeList.h"

namespace engine {
class Transform;
}  // namespace engine

namespace MiniGame::BreakingIce {

class IceCube;

/// Where the floor is in its cycle, as the dump and the autoplayer read it.
enum class MapPhase : int32_t { IDLE = 0, WARNING = 1, DOWN = 2, RISING = 3 };
const char* ToString(MapPhase phase);

class MapController : public engine::Component {
public:
    /// Scaled seconds after the start of a cycle at which the earthquake sound is stopped.
    static constexpr float kEarthquakeSoundTime = 4.0f;

    /// Starts one drop cycle (its first step runs now), then tells the bots.
    void StartAction();
    /// Warning, hang and rise times together.
    float GetTotalActionTime() const { return _warningTime + _hangTime + _revertTime; }
    /// A cube drawn uniformly from the whole floor; null when the floor has none.
    engine::Transform* GetRandomIceCube() const;

    /// The cube whose place the point is over (its centre within the spacing on the ground
    /// plane, the nearest one); null off the floor.
    IceCube* CubeAt(const glm::vec3& point) const;

    bool InAction() const { return _inAction; }
    MapPhase Phase() const { return _phase; }
    /// The pattern of the running (or last) cycle; -1 before the first.
    int CurrentPattern() const { return _currentPattern; }
    const IceCubeList* CurrentPatternCubes() const;

    // ---- Editor fields ----
    void SetGround(engine::GameObject* ground) { _ground = ground; }
    engine::GameObject* Ground() const { return _ground.Get(); }
    std::vector<engine::Transform*>& EditAllIceCube() { return _allIceCube; }
    const std::vector<engine::Transform*>& AllIceCube() const { return _allIceCube; }
    std::vector<IceCubeList>& EditPattenList() { return _pattenList; }
    const std::vector<IceCubeList>& PattenList() const { return _pattenList; }
    void SetWarningTime(float seconds) { _warningTime = seconds; }
    void SetHangTime(float seconds) { _hangTime = seconds; }
    /// A rise time of 0 s or less is refused with an error naming the template.
    void SetRevertTime(float seconds);
    float WarningTime() const { return _warningTime; }
    float HangTime() const { return _hangTime; }
    float RevertTime() const { return _revertTime; }
    void SetGroundSnowFX(engine::ParticleSystem* fx) { _groundSnowFX = fx; }
    /// Distance between the centres of neighbouring cubes.
    void SetCubeSpacing(float units) { _cubeSpacing = units; }
    float CubeSpacing() const { return _cubeSpacing; }
    void SetCubeRestictZonePrefab(std::string templateName) {
        _cubeRestictZonePrefab = std::move(templateName);
    }

    /// Room for the longest pattern in the running cycle's list, made while the game loads.
    void Prewarm() override;

private:
    engine::Routine IE_Action();
    /// The name of the template this floor belongs to (its top object), for messages.
    std::string TemplateName() const;

    engine::Ref<engine::GameObject> _ground;
    std::vector<engine::Transform*> _allIceCube;
    std::vector<IceCubeList> _pattenList;
    float _warningTime = 2.0f;
    float _hangTime = 3.0f;
    float _revertTime = 2.0f;
    engine::Ref<engine::ParticleSystem> _groundSnowFX;
    std::string _cubeRestictZonePrefab;
    float _cubeSpacing = 2.0f;
    bool _inAction = false;
    MapPhase _phase = MapPhase::IDLE;
    int _currentPattern = -1;
    std::vector<IceCube*> _cycleCubes;  // the running cycle's cubes
};

}  // namespace MiniGame::BreakingIce
