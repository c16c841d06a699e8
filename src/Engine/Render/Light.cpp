/*
 * Enabled lights sit in the render system's list, whose front entry is the main light; lookup and
 * removal cope with there being no render system.
 */
#include "Engine/Render/Light.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"

namespace engine {

Light* Light::Main() {
    RenderSystem* s = RenderSystem::Find();
    return s && !s->Lights.empty() ? s->Lights.front() : nullptr;
}

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() { RenderSystem::Add(RenderSystem::Get().Lights, this); }
void Light::OnDisable() {
    if (auto* s = RenderSystem::Find()) RenderSystem::Remove(s->Lights, this);
}

}  // namespace engine
