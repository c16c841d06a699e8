// Random draws and ground-plane directions the mini-games share: where a bot stands off its
// mark, which cube or panel it picks, which way it heads.
#pragma once

#include <cassert>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Random.h"

namespace MiniGame {

/// A point drawn uniformly inside the unit circle.
glm::vec2 RandomInsideUnitCircle();
/// A point drawn uniformly on the unit sphere.
glm::vec3 RandomOnUnitSphere();

/// An element drawn uniformly; the vector must not be empty.
template <class T>
T& RandomElement(std::vector<T>& items) {
    assert(!items.empty());
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}
template <class T>
const T& RandomElement(const std::vector<T>& items) {
    assert(!items.empty());
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

/// The vector projected on the ground plane and normalized; zero when that is 1e-5 long or less.
glm::vec3 HorizontalNormalized(const glm::vec3& v);
/// The ground-plane unit direction from one point to another (zero when they nearly meet).
inline glm::vec3 HorizontalDirection(const glm::vec3& from, const glm::vec3& to) {
    return HorizontalNormalized(to - from);
}

}  // namespace MiniGame
