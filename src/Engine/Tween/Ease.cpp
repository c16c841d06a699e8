/*
 * Turns linear progress into eased progress by closed formulas, and gives each curve its name as
 * text. Both functions are pure and share no state, so a tween may change curve between two
 * frames. EaseValue settles the ends first and then picks a formula; the bounce is built from four
 * parabolas and has its own helper. The back curves leave the 0..1 range between the ends, so a
 * caller must not take the result as clamped.
 */
#include "Engine/Tween/Ease.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

const char* ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::OutBounce: return "OutBounce";
    }
    return "Unknown";
}

namespace {

constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = glm::pi<float>();
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InSine: return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine: return std::sin(t * pi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(pi * t) - 1.0f);
        // Negative until t passes about 0.63: at t = 0.5 it gives about -0.088, a pull back behind
        // the start.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            // Both halves give 0.5 at t = 0.5 whatever s is, so the curve has no jump there.
            constexpr float s = kBack * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    // A value outside the enum moves linearly.
    return t;
}

}  // namespace engine
