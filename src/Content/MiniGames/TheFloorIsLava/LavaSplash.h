// Molten droplets thrown up where a character drops into the lava, so the fall is seen.
#pragma once

#include "Engine/Core/Component.h"

namespace content::lava {

class LavaSplash : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace content::lava
