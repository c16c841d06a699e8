// The water's surface trigger: a splash wherever anything (a character, a falling cube)
// goes in, from a pool of effects that return to it when they have played, and the splash
// sound at most once every half second.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace MiniGame::BreakingIce {

class Water : public engine::Component {
public:
    /// Scaled seconds the splash sound stays quiet after playing.
    static constexpr float kSoundCooldown = 0.5f;
    /// The splash is at the collider's point nearest this far below its centre.
    static constexpr float kSplashDepth = 3.0f;

    /// Shows one splash effect at the position, reusing a finished one when there is one.
    void SplashWater(const glm::vec3& position);

    /// Editor field: the template of one splash effect.
    void SetWaterSplashFXPrefab(std::string templateName) { _waterSplashFXPrefab = std::move(templateName); }
    const std::vector<engine::Ref<engine::GameObject>>& FxPooling() const { return _fxPooling; }
    bool SoundEnabled() const { return _enableSound; }

    /// The point of the collider nearest to `target` (its shape in world space).
    static glm::vec3 ClosestPoint(const engine::Collider& collider, const glm::vec3& target);

    /// Splashes made before play starts, switched off; the pool takes them as it grows.
    static constexpr size_t kSpareSplashes = 32;

    void OnTriggerEnter(engine::Collider* other) override;
    /// Makes the spare splashes while the game loads.
    void Prewarm() override;

private:
    std::string _waterSplashFXPrefab;
    std::vector<engine::Ref<engine::GameObject>> _fxPooling;
    std::vector<engine::Ref<engine::GameObject>> _spareFx;
    bool _enableSound = true;
};

}  // namespace MiniGame::BreakingIce
