// The random points the ice floor draws: inside the unit disc (a shake, a bot's start
// offset) and on the unit sphere (a falling cube's spin axis).
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Random.h"

namespace MiniGame::BreakingIce::Detail {

inline glm::vec2 InsideUnitCircle() {
    while (true) {
        const glm::vec2 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

inline glm::vec3 OnUnitSphere() {
    while (true) {
        const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        const float d = glm::dot(p, p);
        if (d <= 1.0f && d > 1e-4f) return p / std::sqrt(d);
    }
}

}  // namespace MiniGame::BreakingIce::Detail
