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

void RenderSystem::WakeParticles(ParticleSystem* effect) {
    if (effect->_busy) return;
    effect->_busy = true;
    _busyParticles.push_back(effect);
}

void RenderSystem::ForgetParticles(ParticleSystem* effect) {
    if (!effect->_busy) return;
    effect->_busy = false;
    auto it = std::find(_busyParticles.begin(), _busyParticles.end(), effect);
    if (it != _busyParticles.end()) _busyParticles.erase(it);
}

void RenderSystem::LateFrame() {
    const float dt = Time::DeltaTime();
    // Nothing draws the particles of a headless run: effects keep their clocks, not their motion.
    const bool seen = Renderer::PresentationWanted();
    // A quiet effect's Simulate changes nothing, so only the busy ones are advanced; each
    // touches only itself, so their order does not matter. By index: an effect's simulation
    // never enables or disables components, but be safe.
    bool finished = false;
    for (size_t i = 0; i < _busyParticles.size(); ++i) {
        _busyParticles[i]->Simulate(dt, seen);
        finished = finished || _busyParticles[i]->_finished;
    }
    // Finished one-shot effects leave the list when their object goes inactive, so they are
    // taken out after the loop, from the back, in the order of the whole list.
    if (finished) {
        for (size_t i = ParticleSystems.size(); i-- > 0;) {
            if (i < ParticleSystems.size() && ParticleSystems[i]->TakeFinished())
                ParticleSystems[i]->GetGameObject()->SetActive(false);
        }
    }
    size_t kept = 0;
    for (ParticleSystem* effect : _busyParticles) {
        if (effect->Quiet()) {
            effect->_busy = false;
            continue;
        }
        _busyParticles[kept++] = effect;
    }
    _busyParticles.resize(kept);
    if (!seen) return;
    for (size_t i = 0; i < Trails.size(); ++i) Trails[i]->Simulate(dt);
}

void RenderSystem::Render() {
    Renderer::RenderFrame();
}

}  // namespace engine
