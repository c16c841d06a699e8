// The lava lake's look: the surface glows brighter and darker in slow waves and rises and
// falls a little, crusts drift across it and bubbles swell and pop. Only the drawn parts
// move; the solid surface that burns stays where it is.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace content::lava {

class LavaSurface : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    struct Bubble {
        engine::Ref<engine::Transform> Body;
        float Phase;
        float Period;
        float Size;
    };
    struct Crust {
        engine::Ref<engine::Transform> Body;
        float Speed;
    };

    std::shared_ptr<engine::Material> _glow;
    engine::Ref<engine::Transform> _surface;
    std::vector<Bubble> _bubbles;
    std::vector<Crust> _crusts;
    float _time = 0.0f;
};

}  // namespace content::lava
