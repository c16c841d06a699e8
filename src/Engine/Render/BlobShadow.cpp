/*
 * Works out where a ground shadow lies and how strong it is, and lists the component with the
 * RenderSystem while enabled.
 */
#include "Engine/Render/BlobShadow.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"

#include <algorithm>

namespace engine {

bool BlobShadow::Placement(glm::vec3& centre, float& radius, float& opacity) const {
    const glm::vec3 p = GetTransform().Position();
    float ground = GroundHeight;
    if (GroundProbe) {
        if (auto found = GroundProbe(p)) ground = *found;
    }
    const float height = p.y - ground;
    if (height < -0.5f) return false;  // below the ground (falling into a pit): no shadow
    // With the default fields, height 2 gives fade 0.5, hence radius 0.4 and opacity 0.225.
    const float fade = FadeHeight > 0.0f ? std::clamp(1.0f - std::max(height, 0.0f) / FadeHeight, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0.0f || Opacity <= 0.0f) return false;
    // The small lift keeps the disc from flickering against the ground surface.
    centre = {p.x, ground + 0.02f, p.z};
    radius = Radius * (0.6f + 0.4f * fade);
    opacity = Opacity * fade;
    return true;
}

void BlobShadow::OnEnable() { RenderSystem::Add(RenderSystem::Get().BlobShadows, this); }
void BlobShadow::OnDisable() {
    if (auto* s = RenderSystem::Find()) RenderSystem::Remove(s->BlobShadows, this);
}

}  // namespace engine
