// The engine module that knows every camera, mesh renderer, light and effect of the running
// world. After LateUpdate it advances particles and trails on scaled time; in the render
// phase it asks the Renderer to draw the frame. Components register themselves when enabled.
#pragma once

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace engine {

class Camera;
class MeshRenderer;
class Light;
class BlobShadow;
class ParticleSystem;
class TrailRenderer;

class RenderSystem final : public System {
public:
    /// Late within a phase: UI canvases submit their draw lists before this runs.
    int Order() const override { return 1000; }
    void LateFrame() override;
    void Render() override;

    /// Room for the lists of a busy scene, so effects and renderers switched on for the first
    /// time in play do not grow them.
    RenderSystem() {
        _meshRenderers.reserve(1024);
        ParticleSystems.reserve(256);
        _busyParticles.reserve(256);
        Trails.reserve(64);
    }
    /// The running world's render system (created on first use).
    static RenderSystem& Get();
    static RenderSystem* Find();

    template <typename T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);  // keeps order: first-enabled wins for Main()
    }

    /// Mesh renderers in the order they were enabled. A scene of thousands switches them on
    /// and off in bulk, so each keeps its slot: adding is a push, removing leaves a hole that
    /// is closed (order kept) the next time the list is read.
    const std::vector<MeshRenderer*>& MeshRenderers();
    void AddMeshRenderer(MeshRenderer* renderer);
    void RemoveMeshRenderer(MeshRenderer* renderer);

    /// Effects to advance this frame: a stopped effect with nothing left to show leaves the
    /// list, and playing or emitting puts it back (a scene holds hundreds, most of them idle).
    void WakeParticles(ParticleSystem* effect);
    void ForgetParticles(ParticleSystem* effect);
    size_t BusyParticleCount() const { return _busyParticles.size(); }

    std::vector<Camera*> Cameras;
    std::vector<Light*> Lights;
    std::vector<BlobShadow*> BlobShadows;
    std::vector<ParticleSystem*> ParticleSystems;
    std::vector<TrailRenderer*> Trails;

private:
    std::vector<MeshRenderer*> _meshRenderers;
    size_t _meshRendererHoles = 0;
    std::vector<ParticleSystem*> _busyParticles;
};

}  // namespace engine
