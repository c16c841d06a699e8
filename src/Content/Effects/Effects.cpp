/*
 * Hands out short particle bursts from one pool per kind, held for the whole process but filled
 * with objects of a scene. Dust, Splash and Shatter only choose a kind and colour for Spawn, which
 * looks for an idle effect, then adds one while there is room, then takes over a busy one. PoolOf
 * must run before a pool is filled or searched, because it replaces a pool whose root object is
 * gone. Prewarm fills the same pools ahead of time, so a later Spawn finds idle effects.
 */
#include "Content/Effects/Effects.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"

namespace content {
namespace {

// Must cover every EffectKind value, since the kind itself is the index into the pools.
constexpr int kKindCount = 3;

struct Pool {
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<engine::ParticleSystem>> Effects;
    size_t Next = 0;  // the oldest, restarted when every effect is busy
};

std::array<Pool, kKindCount>& Pools() {
    static std::array<Pool, kKindCount> pools;
    return pools;
}

// With no steady emission, every particle comes from the single burst at time zero. Each burst
// stays under its MaxParticles: 10 of 12, 30 of 32 and 36 of 40.
void Configure(engine::ParticleSystem& ps, EffectKind kind) {
    ps.Looping = false;
    ps.PlayOnAwake = false;
    ps.EmissionRate = 0.0f;
    switch (kind) {
        case EffectKind::Dust:
            ps.Duration = 0.6f;
            ps.Bursts = {{0.0f, 10}};
            ps.MaxParticles = 12;
            ps.StartLifetime = {0.4f, 0.7f};
            ps.StartSpeed = {0.6f, 1.4f};
            ps.StartSize = {0.18f, 0.30f};
            ps.EndSize = 2.0f;
            ps.GravityModifier = -0.02f;
            ps.Drag = 3.0f;
            ps.Shape = engine::ParticleShape::Cone;
            // Nearly flat: the puff spreads along the ground.
            ps.ConeAngle = 80.0f;
            ps.ShapeRadius = 0.15f;
            break;
        case EffectKind::Splash:
            ps.Duration = 1.0f;
            ps.Bursts = {{0.0f, 30}};
            ps.MaxParticles = 32;
            ps.StartLifetime = {0.6f, 1.0f};
            ps.StartSpeed = {2.5f, 4.5f};
            ps.StartSize = {0.10f, 0.22f};
            ps.EndSize = 0.5f;
            ps.GravityModifier = 1.0f;
            ps.Shape = engine::ParticleShape::Cone;
            ps.ConeAngle = 30.0f;
            ps.ShapeRadius = 0.3f;
            break;
        case EffectKind::Shatter:
            ps.Duration = 1.2f;
            ps.Bursts = {{0.0f, 36}};
            ps.MaxParticles = 40;
            ps.StartLifetime = {0.7f, 1.2f};
            ps.StartSpeed = {1.5f, 4.0f};
            ps.StartSize = {0.08f, 0.20f};
            ps.EndSize = 0.8f;
            ps.GravityModifier = 1.2f;
            ps.Shape = engine::ParticleShape::Sphere;
            ps.ShapeRadius = 0.4f;
            break;
    }
    ps.EndColor = {1.0f, 1.0f, 1.0f, 0.0f};
}

Pool& PoolOf(EffectKind kind) {
    Pool& pool = Pools()[static_cast<size_t>(kind)];
    // The pool belongs to the scene it was made in; after a load it starts again.
    if (!pool.Root.Get()) {
        pool.Root = engine::GameObject::Create(std::string("Effects_") + ToString(kind));
        pool.Effects.clear();
        // Reset together with the list, so the index never refers to slots of the earlier scene.
        pool.Next = 0;
    }
    return pool;
}

// The effect is made a child of the pool's root. It does not check kPoolSize; both callers do that
// first.
engine::ParticleSystem* AddEffect(Pool& pool, EffectKind kind) {
    engine::GameObject* object = engine::GameObject::Create(ToString(kind), pool.Root.Get());
    auto* effect = object->AddComponent<engine::ParticleSystem>();
    Configure(*effect, kind);
    effect->Prewarm();
    pool.Effects.emplace_back(effect);
    return effect;
}

}  // namespace

const char* ToString(EffectKind kind) {
    switch (kind) {
        case EffectKind::Dust:
            return "Dust";
        case EffectKind::Splash:
            return "Splash";
        case EffectKind::Shatter:
            return "Shatter";
    }
    return "Unknown";
}

engine::ParticleSystem* Effects::Dust(const glm::vec3& position) {
    return Spawn(EffectKind::Dust, position, {0.80f, 0.74f, 0.64f, 0.8f});
}

engine::ParticleSystem* Effects::Splash(const glm::vec3& position, const glm::vec4& color) {
    return Spawn(EffectKind::Splash, position, color);
}

engine::ParticleSystem* Effects::Shatter(const glm::vec3& position, const glm::vec4& color) {
    return Spawn(EffectKind::Shatter, position, color);
}

void Effects::Prewarm(EffectKind kind, int count) {
    Pool& pool = PoolOf(kind);
    // A count of 50 becomes 12 and -3 becomes 0. Effects already in the pool count towards it:
    // with 5 present, asking for 8 adds 3.
    const auto wanted = static_cast<size_t>(std::clamp(count, 0, kPoolSize));
    if (pool.Effects.capacity() < static_cast<size_t>(kPoolSize)) pool.Effects.reserve(kPoolSize);
    while (pool.Effects.size() < wanted) AddEffect(pool, kind);
}

// May return null, so callers must check before using the result.
engine::ParticleSystem* Effects::Spawn(EffectKind kind, const glm::vec3& position, const glm::vec4& color) {
    Pool& pool = PoolOf(kind);
    engine::ParticleSystem* effect = nullptr;
    for (auto& ref : pool.Effects) {
        engine::ParticleSystem* candidate = ref.Get();
        // A destroyed effect is skipped here, yet its slot still counts towards the pool's size.
        if (candidate && !candidate->IsAlive()) {
            effect = candidate;
            break;
        }
    }
    if (!effect && static_cast<int>(pool.Effects.size()) < kPoolSize) effect = AddEffect(pool, kind);
    if (!effect) {
        // Every effect is busy: the oldest gives way.
        effect = pool.Effects[pool.Next % pool.Effects.size()].Get();
        // Reached only with a full pool, so the divisor is never zero. Slot 11 wraps to 0, and
        // moving on before the null check keeps a dead slot from being tried twice running.
        pool.Next = (pool.Next + 1) % pool.Effects.size();
        if (!effect) return nullptr;
    }
    effect->GetTransform().SetPosition(position);
    effect->StartColor = color;
    // An effect taken over may still be playing, so it is cleared before it starts at the new
    // place.
    effect->Clear();
    effect->Play();
    return effect;
}

int Effects::PoolCount(EffectKind kind) {
    // Reads the pool directly, because PoolOf would create a root object just to answer a count.
    const Pool& pool = Pools()[static_cast<size_t>(kind)];
    if (!pool.Root.Get()) return 0;
    int count = 0;
    for (const auto& ref : pool.Effects) count += ref.Get() != nullptr ? 1 : 0;
    return count;
}

}  // namespace content
