/*
 * Runs one particle effect on the CPU, keeping the living particles packed at the front of a fixed
 * vector whose first _alive entries are valid. Playing, emitting or enabling puts the effect on
 * the render system's busy list, which drives Simulate. Each step ages and moves the existing
 * particles first, then advances the cycle clock and emits, so newborns are not moved until the
 * next step. Once emission has stopped and the last particle is gone, a finished flag is raised
 * for TakeFinished to collect.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"

namespace engine {

const char* ToString(ParticleShape shape) {
    switch (shape) {
        case ParticleShape::Sphere:
            return "Sphere";
        case ParticleShape::Hemisphere:
            return "Hemisphere";
        case ParticleShape::Cone:
            return "Cone";
    }
    return "Unknown";
}

const char* ToString(ParticleStopAction action) {
    switch (action) {
        case ParticleStopAction::None:
            return "None";
        case ParticleStopAction::Deactivate:
            return "Deactivate";
    }
    return "Unknown";
}

void ParticleSystem::Awake() {
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    RenderSystem& system = RenderSystem::Get();
    RenderSystem::Add(system.ParticleSystems, this);
    _listed = true;
    // Always looked at once: it may have been played, or finished, while it was disabled.
    system.WakeParticles(this);
    // Runs on every enable, not just the first, so a reused effect restarts whenever its object is
    // reactivated.
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (auto* s = RenderSystem::Find()) {
        RenderSystem::Remove(s->ParticleSystems, this);
        // Must come before _busy is cleared below: ForgetParticles returns early on a false flag
        // and would leave this pointer in the busy list.
        s->ForgetParticles(this);
    }
    _listed = false;
    _busy = false;
    Stop(true);
}

void ParticleSystem::Wake() {
    if (_busy || !_listed) return;
    if (auto* s = RenderSystem::Find()) s->WakeParticles(this);
}

void ParticleSystem::EnsurePool() {
    const auto size = static_cast<size_t>(std::max(MaxParticles, 0));
    if (_particles.size() != size) {
        _particles.assign(size, Particle{});
        _alive = std::min(_alive, static_cast<int>(size));
    }
}

// Restarts the cycle clock, emission remainder and burst cursor, but leaves particles from an
// earlier run alive.
void ParticleSystem::Play() {
    EnsurePool();
    _playing = true;
    _played = true;
    _finished = false;
    _time = 0.0f;
    _emitDebt = 0.0f;
    _nextBurst = 0;
    Wake();
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _alive = 0;
}

void ParticleSystem::Clear() {
    _alive = 0;
    EnsurePool();
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i) EmitOne();
    // A stopped effect may be off the busy list, and then nothing would age or move what was just
    // emitted.
    if (_alive > 0) Wake();
}

float ParticleSystem::Range(const glm::vec2& range) {
    const float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
    return range.x + (range.y - range.x) * t;
}

void ParticleSystem::EmitOne() {
    // A full pool drops new particles rather than growing: effects never allocate mid-game.
    if (_alive >= static_cast<int>(_particles.size())) return;
    const Transform& t = GetTransform();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 dir;
    switch (Shape) {
        case ParticleShape::Cone: {
            const float maxAngle = glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f));
            // Picking the cosine evenly, not the angle, spreads directions evenly over the cap
            // instead of crowding the axis. At 25 degrees cosA runs from about 0.906 to 1.
            const float cosA = 1.0f - unit(_random) * (1.0f - std::cos(maxAngle));
            const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
            const float phi = unit(_random) * 6.2831853f;
            dir = {sinA * std::cos(phi), cosA, sinA * std::sin(phi)};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            const float y = Shape == ParticleShape::Sphere ? unit(_random) * 2.0f - 1.0f : unit(_random);
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            const float phi = unit(_random) * 6.2831853f;
            dir = {r * std::cos(phi), y, r * std::sin(phi)};
            break;
        }
    }
    const glm::vec3 worldDir = t.TransformDirection(dir);
    // Normalizing a zero-length vector would give NaN, so such a direction falls back to straight
    // up.
    const glm::vec3 n = glm::length(worldDir) > 0.0f ? glm::normalize(worldDir) : glm::vec3(0, 1, 0);
    Particle& p = _particles[static_cast<size_t>(_alive++)];
    p.Position = t.Position() + n * (ShapeRadius * unit(_random));
    p.Velocity = n * Range(StartSpeed);
    p.Age = 0.0f;
    // The floor keeps the division by Lifetime in ColorAt and SizeAt valid.
    p.Lifetime = std::max(Range(StartLifetime), 1e-3f);
    p.Size = Range(StartSize);
}

void ParticleSystem::Simulate(float dt, bool withParticles) {
    if (dt < 0.0f) dt = 0.0f;
    if (!withParticles) _alive = 0;
    // Age and move; dead particles are swapped out so the living stay packed at the front.
    const glm::vec3 gravity(0.0f, -9.81f * GravityModifier, 0.0f);
    // With Drag 2 and dt 0.1, 0.8 of the velocity is kept; the clamp stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - Drag * dt);
    for (int i = 0; i < _alive;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last living particle fills the gap and has not been stepped yet, so i stays put
            // to process it next.
            p = _particles[static_cast<size_t>(--_alive)];
            continue;
        }
        p.Velocity = (p.Velocity + gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        ++i;
    }
    if (!_playing) {
        // Clearing _played makes the finish fire once per Play.
        if (_played && _alive == 0 && StopAction == ParticleStopAction::Deactivate) {
            _played = false;
            _finished = true;
        }
        return;
    }
    _time += dt;
    _emitDebt += EmissionRate * dt;
    // The fraction carries over: at 10 per second and dt 0.25, the debt of 2.5 emits 2 and leaves
    // 0.5.
    const int continuous = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(continuous);
    if (withParticles) Emit(continuous);
    // Bursts fire when the cycle's clock reaches their time; a loop restarts the cycle.
    while (true) {
        // The cursor stops at the first burst not yet due, so Bursts must be in ascending time.
        while (_nextBurst < Bursts.size() && Bursts[_nextBurst].Time <= _time) {
            const int count = Bursts[_nextBurst++].Count;
            if (withParticles) Emit(count);
        }
        if (_time < Duration) break;
        if (!Looping) {
            _playing = false;
            break;
        }
        // Subtracting keeps the overshoot: with Duration 1, a clock at 2.5 wraps twice to 0.5,
        // firing each cycle's due bursts.
        _time -= Duration;
        _nextBurst = 0;
        // A zero Duration would never bring the clock below it, so only one cycle runs per step.
        if (Duration <= 0.0f) break;
    }
}

bool ParticleSystem::TakeFinished() {
    const bool finished = _finished;
    _finished = false;
    return finished;
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    const float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    return StartColor * glm::mix(glm::vec4(1.0f), EndColor, t);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    // With Size 0.3 and EndSize 2, a particle halfway through its life measures 0.45.
    return p.Size * (1.0f + (EndSize - 1.0f) * t);
}

}  // namespace engine
