#include "Engine/Render/MeshRenderer.h"

#include "Engine/Render/RenderSystem.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderSystem::Add(RenderSystem::Get().MeshRenderers, this); }
void MeshRenderer::OnDisable() {
    if (auto* s = RenderSystem::Find()) RenderSystem::Remove(s->MeshRenderers, this);
}

}  // namespace engine
