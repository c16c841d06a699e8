// One piece of the support bridges: when it first appears it takes a material of its own and
// fades in from clear to its authored colour over a second.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "Engine/Core/Component.h"

namespace engine {
class Material;
}

namespace MiniGame::TheFloorIsLava {

class SupportBridge : public engine::Component {
public:
    /// Seconds the fade-in takes.
    static constexpr float kFadeTime = 1.0f;

    /// Activates the piece's own object.
    void EnableBridge();

    const std::shared_ptr<engine::Material>& Material() const { return _mat; }
    glm::vec4 DefaultColor() const { return _defaultColor; }

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Material> _mat;
    glm::vec4 _defaultColor{1.0f};
};

}  // namespace MiniGame::TheFloorIsLava
