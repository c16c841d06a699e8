// One cube of the ice floor and its three phases: shaking as a warning, falling into the
// water with a spin while its restrict zone makes anyone above it fall, and rising back to
// rest. At rest the component is disabled and the cube is walkable ice again.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class GameObject;
}

namespace MiniGame::BreakingIce {

class IceCube : public engine::Component {
public:
    /// Falling speed, units per second.
    static constexpr float kDropSpeed = 10.0f;
    /// Spin while falling, degrees per second.
    static constexpr float kDropSpin = 90.0f;
    /// The cube stops falling at this height.
    static constexpr float kDropBottom = -15.0f;
    /// How far the warning shake strays from rest, units.
    static constexpr float kShakeAmplitude = 0.1f;

    /// Starts the warning shake.
    void Warning();
    /// Starts the fall and opens the cube's restrict zone (made from the template on the
    /// first drop, under the map controller).
    void Drop(const std::string& restrictZonePrefab);
    /// Orders the rise back to rest over the seconds (a cube still falling finishes its fall
    /// first); 0 or less puts it back at once.
    void Revert(float timeRevert);

    const glm::vec3& DefaultPos() const { return _defaultPos; }
    bool Shaking() const { return _enableShake; }
    bool Dropping() const { return _enableDrop; }
    bool Reverting() const { return _enableRevert; }
    /// Back at rest: no phase running.
    bool Resting() const { return !Enabled(); }
    engine::GameObject* RestrictZone() const { return _restrictZone.Get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    glm::vec3 _defaultPos{0.0f};
    bool _enableShake = false;
    bool _enableDrop = false;
    bool _enableRevert = false;
    glm::vec3 _rotateEuler{0.0f, 1.0f, 0.0f};
    float _revertSpeed = 0.0f;
    float _revertTime = 0.0f;
    float _revertTimeCount = 0.0f;
    glm::quat _prevRotate{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _targetRotate{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> _restrictZone;
};

}  // namespace MiniGame::BreakingIce
