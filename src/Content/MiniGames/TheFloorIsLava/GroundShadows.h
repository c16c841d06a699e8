// A soft shadow under every chicken of the course, on whatever it is over: the stone it
// stands on, or the lava below a jump. From above it is what shows a chicken in the air.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class BlobShadow;
}

namespace content::lava {

class GroundShadows : public engine::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::Ref<engine::BlobShadow>> _shadows;
};

}  // namespace content::lava
