// Camera-facing particles for dust, splashes and glass shatter: continuous emission and
// bursts, lifetime, speed, size and colour over life, gravity. Simulated on scaled game
// time after LateUpdate; the particles live in a fixed pool (MaxParticles), so a running
// effect allocates nothing.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Render/DrawList2D.h"

namespace engine {

enum class ParticleShape : int32_t { Sphere = 0, Hemisphere = 1, Cone = 2 };
const char* ToString(ParticleShape shape);

/// What a finished effect does to its object: nothing, or deactivate it (so a pool of
/// one-shot effects can tell which ones are free again).
enum class ParticleStopAction : int32_t { None = 0, Deactivate = 1 };
const char* ToString(ParticleStopAction action);

struct ParticleBurst {
    float Time = 0.0f;  // seconds into each cycle
    int Count = 10;
};

struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Size = 1.0f;
};

class ParticleSystem final : public Component {
public:
    float Duration = 1.0f;
    bool Looping = true;
    bool PlayOnAwake = true;
    glm::vec2 StartLifetime{1.0f, 1.0f};  // min, max seconds
    glm::vec2 StartSpeed{2.0f, 2.0f};
    glm::vec2 StartSize{0.3f, 0.3f};
    glm::vec4 StartColor{1.0f};
    /// Colour multiplier at the end of a particle's life (from white at birth).
    glm::vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Size multiplier at the end of life (from 1 at birth).
    float EndSize = 1.0f;
    /// Multiple of 9.81 m/s^2 pulling down.
    float GravityModifier = 0.0f;
    /// Share of speed lost per second.
    float Drag = 0.0f;
    float EmissionRate = 10.0f;         // particles per second while playing
    std::vector<ParticleBurst> Bursts;  // in time order
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeRadius = 0.1f;
    float ConeAngle = 25.0f;  // degrees around the object's Up
    /// 0 draws a soft round disc.
    TextureId Texture = 0;
    bool Additive = false;
    /// Applied once a played effect has stopped and its last particle has died.
    ParticleStopAction StopAction = ParticleStopAction::None;

    /// Size of the pool; takes effect on the next Play or Clear.
    int MaxParticles = 100;

    void Play();
    /// Stops emitting; the living particles fade out unless clear is set.
    void Stop(bool clear = false);
    /// Emits count particles now, playing or not.
    void Emit(int count);
    void Clear();
    bool IsPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsAlive() const { return _playing || _alive > 0; }
    int ParticleCount() const { return _alive; }
    /// The living particles are the first ParticleCount() entries.
    const std::vector<Particle>& Particles() const { return _particles; }
    glm::vec4 ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    /// Advances the effect (the render system calls this once per frame). Without particles
    /// (nothing draws them) only its clock, bursts and end run, and no particle lives.
    void Simulate(float deltaTime, bool withParticles = true);
    /// True once, after the Simulate in which a played effect finished with the stop action
    /// Deactivate; the render system then deactivates the object outside its loop.
    bool TakeFinished();

    void Awake() override;

    void Prewarm() override { EnsurePool(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    /// Nothing a Simulate could change: stopped, no particle alive, no stop action pending.
    bool Quiet() const {
        return !_playing && _alive == 0 && !_finished &&
               !(_played && StopAction == ParticleStopAction::Deactivate);
    }
    /// Puts an enabled effect back on the render system's list of effects to advance.
    void Wake();
    void EnsurePool();
    void EmitOne();
    float Range(const glm::vec2& range);

    std::vector<Particle> _particles;
    int _alive = 0;
    bool _playing = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    size_t _nextBurst = 0;
    bool _played = false;
    bool _finished = false;
    // In the render system's list of effects (enabled), and in its list of busy ones.
    bool _listed = false;
    bool _busy = false;
    // Its own generator, so cosmetic effects never shift the game's random sequence.
    std::minstd_rand _random{12345u};
};

}  // namespace engine
