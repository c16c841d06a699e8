#include "Content/MiniGames/GreenLightRedLight/GreenLightSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::greenlight {
namespace {

constexpr int kSize = 128;

struct Cached {
    engine::TextureId Id = 0;
};

float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

/// The sign on a lamp, so the light reads without its colour.
enum class Sign { Go, Stop };

/// Signed distance in pixels from p to the sign's edge (negative inside).
float SignDistance(Sign sign, glm::vec2 p) {
    if (sign == Sign::Stop) {
        // A square with rounded corners: stop.
        const glm::vec2 q = glm::abs(p) - glm::vec2(21.0f);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 5.0f;
    }
    // A triangle pointing ahead: go.
    const glm::vec2 a{-19.0f, 28.0f}, b{-19.0f, -28.0f}, c{31.0f, 0.0f};
    auto edge = [p](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 d = glm::normalize(to - from);
        return (p - from).x * d.y - (p - from).y * d.x;  // positive on the outer side (clockwise)
    };
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

/// A lamp: a dark rim, a lit disc brighter at its centre, a white shine top left, and its
/// sign in white with a dark outline.
engine::Sprite Lamp(Cached& cache, const glm::vec3& lit, Sign sign) {
    engine::Renderer::PaintedTexture(cache.Id, kSize, kSize, [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4u, 0);
        const float half = kSize * 0.5f;
        const float outer = half - 1.0f;
        const float inner = outer - 9.0f;
        const glm::vec3 rim{0.12f, 0.13f, 0.20f};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f - half, half - (static_cast<float>(y) + 0.5f)};
                const float d = glm::length(p);
                const float inside = Cover(d - inner);
                const float glow = 1.0f - 0.35f * std::clamp(d / inner, 0.0f, 1.0f);
                glm::vec3 c = glm::mix(rim, lit * glow + glm::vec3(0.08f), inside);
                const float shine =
                    Cover(glm::length((p - glm::vec2(-18.0f, 20.0f)) * glm::vec2(1.0f, 1.6f)) - 14.0f);
                c = glm::mix(c, glm::vec3(1.0f), 0.55f * shine * inside);
                const float mark = SignDistance(sign, p);
                c = glm::mix(c, rim, Cover(mark - 4.0f));
                c = glm::mix(c, glm::vec3(1.0f), Cover(mark));
                const glm::vec4 out{glm::clamp(c, 0.0f, 1.0f), Cover(d - outer)};
                uint8_t* px = &rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u];
                for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(std::lround(out[i] * 255.0f));
            }
        }
        return rgba;
    });
    return engine::Sprite{cache.Id, {0.0f, 0.0f, 1.0f, 1.0f}, {kSize, kSize}};
}

}  // namespace

engine::Sprite GreenLamp() {
    static Cached cache;
    return Lamp(cache, {0.22f, 0.92f, 0.36f}, Sign::Go);
}

engine::Sprite RedLamp() {
    static Cached cache;
    return Lamp(cache, {0.98f, 0.20f, 0.22f}, Sign::Stop);
}

}  // namespace content::greenlight
