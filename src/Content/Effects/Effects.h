// One-shot particle effects the mini-games spawn: dust under running or landing feet,
// splashes where a character falls into water or lava, and the shards of breaking glass
// or ice. Each kind keeps a small pool in the active scene, so a busy game reuses finished
// effects instead of creating new ones, and the scene's unload takes the pool with it.
//
//   content::Effects::Dust(player->GetTransform().Position());
//   content::Effects::Shatter(glass->GetTransform().Position(), {0.7f, 0.9f, 1.0f, 0.8f});
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class ParticleSystem;
}

namespace content {

enum class EffectKind : int32_t { Dust = 0, Splash = 1, Shatter = 2 };
const char* ToString(EffectKind kind);

class Effects {
public:
    /// Effects of one kind alive at once; a further spawn restarts the oldest.
    static constexpr int kPoolSize = 12;

    /// A low grey-brown puff spreading along the ground.
    static engine::ParticleSystem* Dust(const glm::vec3& position);
    /// Droplets thrown up and falling back (water by default; lava gives its own colour).
    static engine::ParticleSystem* Splash(const glm::vec3& position,
                                          const glm::vec4& color = {0.35f, 0.70f, 1.0f, 0.9f});
    /// Shards bursting out in every direction and dropping.
    static engine::ParticleSystem* Shatter(const glm::vec3& position,
                                           const glm::vec4& color = {0.75f, 0.92f, 1.0f, 0.9f});

    /// Spawns an effect of the kind at the position, tinted with the colour.
    static engine::ParticleSystem* Spawn(EffectKind kind, const glm::vec3& position, const glm::vec4& color);
    /// Makes idle effects of the kind (up to count, at most kPoolSize) while a game loads, so
    /// the first ones spawned in play are not made then.
    static void Prewarm(EffectKind kind, int count = kPoolSize);
    /// Effects of the kind in the active scene's pool, playing or idle.
    static int PoolCount(EffectKind kind);
};

}  // namespace content
