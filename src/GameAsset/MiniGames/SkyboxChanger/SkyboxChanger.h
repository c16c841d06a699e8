// Gives a mini-game its own sky: on its first frame the template's sky material becomes
// the scene's sky and the ambient light is recomputed from it. Without one, nothing changes.
#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace engine {
class SkyMaterial;
}

class SkyboxChanger : public engine::Component {
public:
    /// Editor field; may stay empty.
    void SetNewSkyboxMaterial(std::shared_ptr<engine::SkyMaterial> sky) {
        _newSkyboxMaterial = std::move(sky);
    }
    const std::shared_ptr<engine::SkyMaterial>& NewSkyboxMaterial() const { return _newSkyboxMaterial; }

protected:
    void Start() override;

private:
    std::shared_ptr<engine::SkyMaterial> _newSkyboxMaterial;
};
