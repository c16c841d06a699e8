// The bridge: its steps in order from the start, the set-up that draws each step's weak
// panel and lights the safe path for a few seconds before play, the X-ray that lights the
// whole path, and the shatter effect. A loss puts every light out.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "GameAsset/MiniGames/Hopscotch/BridgeStep.h"

namespace engine {
class ParticleSystem;
}

namespace MiniGame::Hopscotch {

class BridgeController : public engine::Component {
public:
    /// Scaled seconds from the tap to the draw.
    static constexpr float kSetupDelay = 1.0f;
    /// Scaled seconds the safe path glows before play starts.
    static constexpr float kPreviewTime = 3.0f;
    /// Chance of the left panel being the weak one.
    static constexpr float kLeftWeakChance = 0.5f;

    const std::vector<BridgeStep>& Steps() const { return _steps; }
    std::vector<BridgeStep>& EditSteps() { return _steps; }
    /// Editor field: the shatter effect, moved to each breaking panel.
    void SetGlassBreakFX(engine::ParticleSystem* fx);

    /// Starts the set-up; a second call while it runs or after it changes nothing.
    void SetupBridge();
    /// The weak panels have been drawn.
    bool IsSetUp() const { return _isSetUp; }
    /// Lights every step's safe panel with no time limit.
    void HighLightPath();
    /// Plays the shatter effect at the position.
    virtual void ShowGlassBreakFX(const glm::vec3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IE_SetupBridge();
    void DisableAllHighLights();

    std::vector<BridgeStep> _steps;
    engine::Ref<engine::ParticleSystem> _glassBreakFX;
    bool _setupStarted = false;
    bool _isSetUp = false;
};

}  // namespace MiniGame::Hopscotch
