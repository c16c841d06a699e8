/*
 * Keeps the component registered with the render system while enabled; disabling without one does
 * nothing.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Render/RenderSystem.h"

namespace engine {

void MeshRenderer::OnEnable() {
    RenderSystem::Get().AddMeshRenderer(this);
}
void MeshRenderer::OnDisable() {
    if (auto* s = RenderSystem::Find()) s->RemoveMeshRenderer(this);
}

}  // namespace engine
