#include "Engine/Render/RenderSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TrailRenderer.h"

namespace engine {

RenderSystem& RenderSystem::Get() {
    return Runtime::Current().GetSystem<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<RenderSystem>() : nullptr;
}

// A slot is trusted only when it points back at the renderer: one may outlive the world
// whose list it was in.
void RenderSystem::AddMeshRenderer(MeshRenderer* renderer) {
    const int32_t slot = renderer->_renderSlot;
    if (slot >= 0 && static_cast<size_t>(slot) < _meshRenderers.size() &&
        _meshRenderers[static_cast<size_t>(slot)] == renderer)
        return;
    renderer->_renderSlot = static_cast<int32_t>(_meshRenderers.size());
    _meshRenderers.push_back(renderer);
}

void RenderSystem::RemoveMeshRenderer(MeshRenderer* renderer) {
    const int32_t slot = renderer->_renderSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= _meshRenderers.size() ||
        _meshRenderers[static_cast<size_t>(slot)] != renderer)
        return;
    _meshRenderers[static_cast<size_t>(slot)] = nullptr;
    renderer->_renderSlot = -1;
    ++_meshRendererHoles;
}

const std::vector<MeshRenderer*>& RenderSystem::MeshRenderers() {
    if (_meshRendererHoles == 0) return _meshRenderers;
    size_t kept = 0;
    for (MeshRenderer* renderer : _meshRenderers) {
        if (!renderer) continue;
        renderer->_renderSlot = static_cast<int32_t>(kept);
        _meshRenderers[kept++] = renderer;
    }
    _meshRenderers.resize(kept);
    _meshRendererHoles = 0;
    return _meshRenderers;
}

void RenderSystem::LateFrame() {
    const float dt = Time::DeltaTime();
    // Nothing draws the particles of a headless run: effects keep their clocks, not their motion.
    const bool seen = Renderer::PresentationWanted();
    // By index: an effect's simulation never enables or disables components, but be safe.
    for (size_t i = 0; i < ParticleSystems.size(); ++i) ParticleSystems[i]->Simulate(dt, seen);
    // Finished one-shot effects leave the list when their object goes inactive, so they are
    // taken out after the loop, from the back.
    for (size_t i = ParticleSystems.size(); i-- > 0;) {
        if (i < ParticleSystems.size() && ParticleSystems[i]->TakeFinished())
            ParticleSystems[i]->GetGameObject()->SetActive(false);
    }
    if (!seen) return;
    for (size_t i = 0; i < Trails.size(); ++i) Trails[i]->Simulate(dt);
}

void RenderSystem::Render() {
    Renderer::RenderFrame();
}

}  // namespace engine
