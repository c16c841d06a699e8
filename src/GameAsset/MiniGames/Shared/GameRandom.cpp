/*
 * Draws points by turning uniform numbers into polar or cylindrical coordinates, and flattens
 * vectors to ground-plane directions.
 */
#include "GameAsset/MiniGames/Shared/GameRandom.h"

#include <cmath>

namespace MiniGame {

glm::vec2 RandomInsideUnitCircle() {
    // The square root of a uniform radius spreads points evenly over the area.
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(engine::Random::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 RandomOnUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z is even; z = 0.6 gives a
    // ring of radius 0.8.
    const float z = engine::Random::Range(-1.0f, 1.0f);
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

glm::vec3 HorizontalNormalized(const glm::vec3& v) {
    const glm::vec3 flat{v.x, 0.0f, v.z};
    const float length = glm::length(flat);
    if (length <= 1e-5f) return glm::vec3(0.0f);
    return flat / length;
}

}  // namespace MiniGame
