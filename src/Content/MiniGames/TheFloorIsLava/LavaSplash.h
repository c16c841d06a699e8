// Molten droplets thrown up where a character drops into the lava, so the fall is seen.
#pragma once

#include "Engine/Core/Component.h"

namespace content::lava {

class LavaSplash : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The splashes are made with the course, not at the first fall.
    void Prewarm() override;
};

}  // namespace content::lava
