#include "Content/MiniGames/SugarHoneycomb/HoneycombShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

#include "Engine/Render/Renderer.h"

namespace content::honeycomb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

float AngleOf(glm::vec2 p) {
    const float a = std::atan2(p.y, p.x);
    return a < 0.0f ? a + kTwoPi : a;
}

/// A polar outline: r(angle) sampled evenly, starting at the bottom (where the needle starts).
template <typename Radius>
std::vector<glm::vec2> Polar(int count, Radius radius) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = -0.5f * kPi + kTwoPi * static_cast<float>(i) / static_cast<float>(count);
        const float r = radius(a);
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

std::vector<glm::vec2> Circle() {
    return Polar(48, [](float) { return 1.35f; });
}

std::vector<glm::vec2> Egg() {
    // Wider at the bottom than at the top, taller than wide.
    std::vector<glm::vec2> points;
    for (int i = 0; i < 48; ++i) {
        const float t = -0.5f * kPi + kTwoPi * static_cast<float>(i) / 48.0f;
        const float y = 1.5f * std::sin(t);
        const float x = 1.1f * std::cos(t) * (1.0f - 0.16f * std::sin(t));
        points.emplace_back(x, y - 0.05f);
    }
    return points;
}

std::vector<glm::vec2> Star() {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starting between the two bottom arms, so the needle begins in a notch.
        const float a = -0.5f * kPi + kTwoPi * static_cast<float>(i) / 10.0f;
        const float r = i % 2 == 0 ? 0.72f : 1.65f;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

std::vector<glm::vec2> Heart() {
    // The classic heart curve, from its bottom point, scaled and moved so its centre of
    // mass sits on the candy's centre.
    std::vector<glm::vec2> points;
    for (int i = 0; i < 56; ++i) {
        const float t = kPi - kTwoPi * static_cast<float>(i) / 56.0f;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t);
        points.emplace_back(x * 0.092f, (y + 2.2f) * 0.092f);
    }
    return points;
}

/// How far a ray from the origin goes before it meets the circle; `leaving`: the exit from a
/// circle around the origin, else the entry into one beside it (infinity when it misses).
float RayToCircle(glm::vec2 dir, glm::vec2 centre, float radius, bool leaving) {
    const float b = glm::dot(dir, centre);
    const float disc = b * b - glm::dot(centre, centre) + radius * radius;
    if (disc < 0.0f) return 1e9f;
    const float t = leaving ? b + std::sqrt(disc) : b - std::sqrt(disc);
    return t > 0.0f ? t : 1e9f;
}

std::vector<glm::vec2> Moon() {
    // A disc with a round bite taken from its upper right: a fat crescent. Its horns end
    // where a ray from the centre would cross the bite, and are then rounded off.
    const glm::vec2 disc{-0.25f, -0.05f};
    const glm::vec2 bite{0.95f, 0.6f};
    constexpr int kCount = 96;
    std::vector<float> radius(kCount);
    for (int i = 0; i < kCount; ++i) {
        const float a = -0.5f * kPi + kTwoPi * static_cast<float>(i) / static_cast<float>(kCount);
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        radius[static_cast<size_t>(i)] =
            std::min(RayToCircle(dir, disc, 1.6f, true), RayToCircle(dir, bite, 1.05f, false));
    }
    std::vector<glm::vec2> points;
    for (int i = 0; i < kCount; ++i) {
        float sum = 0.0f;
        for (int k = -4; k <= 4; ++k) sum += radius[static_cast<size_t>((i + k + kCount) % kCount)];
        const float r = sum / 9.0f;
        const float a = -0.5f * kPi + kTwoPi * static_cast<float>(i) / static_cast<float>(kCount);
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

std::vector<glm::vec2> Feather() {
    // A long vane tilted to the right, with a pointed tip, a thin quill below and two
    // barbs pulled apart on its right side. Written as a radius for each direction, so the
    // notches cut straight in towards the centre.
    const float tilt = -0.35f;
    return Polar(120, [tilt](float a) {
        const float phi = a - tilt;  // 0 across to the right, pi/2 up the shaft
        const float along = 1.55f;
        const float across = 0.62f;
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        float r = along * across / std::sqrt(across * across * s * s + along * along * c * c);
        r *= 1.0f + 0.12f * std::pow(std::max(0.0f, s), 12.0f);  // the tip
        r += 0.4f * std::pow(std::max(0.0f, -s), 90.0f);         // the quill
        for (float notch : {0.25f, 0.75f}) {
            // Each notch deepens towards its upper edge and ends in a straight cut.
            const float into = (phi - (notch - 0.16f)) / 0.16f;
            if (into > 0.0f && into <= 1.0f) r *= 1.0f - 0.32f * into;
        }
        return r;
    });
}

}  // namespace

const std::vector<ShapeDef>& Shapes() {
    static const std::vector<ShapeDef> shapes = {
        {"Honeycomb_Circle", "Shape_Circle", Circle(), 1.1f},
        {"Honeycomb_Egg", "Shape_Egg", Egg(), 1.1f},
        {"Honeycomb_Star", "Shape_Star", Star(), 1.4f},
        {"Honeycomb_Heart", "Shape_Heart", Heart(), 1.2f},
        {"Honeycomb_Moon", "Shape_Moon", Moon(), 1.2f},
        {"Honeycomb_Feather", "Shape_Feather", Feather(), 1.3f},
    };
    return shapes;
}

const ShapeDef* FindShape(const std::string& templateOrPreview) {
    for (const ShapeDef& shape : Shapes()) {
        if (shape.Template == templateOrPreview || shape.Preview == templateOrPreview) return &shape;
    }
    return nullptr;
}

float RadiusAt(const std::vector<glm::vec2>& outline, float angle) {
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    float best = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec2 e = b - a;
        const float denom = dir.x * e.y - dir.y * e.x;
        if (std::abs(denom) < 1e-9f) continue;
        // Solve t * dir = a + s * e for the ray length t and the edge share s.
        const float t = (a.x * e.y - a.y * e.x) / denom;
        const float s = (a.x * dir.y - a.y * dir.x) / denom;
        if (t > 0.0f && s >= -1e-5f && s <= 1.0f + 1e-5f) best = std::max(best, t);
    }
    return best;
}

bool IsStarShaped(const std::vector<glm::vec2>& outline) {
    if (outline.size() < 3) return false;
    float turned = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const float a = AngleOf(outline[i]);
        const float b = AngleOf(outline[(i + 1) % outline.size()]);
        float step = b - a;
        if (step < -kPi) step += kTwoPi;
        if (step > kPi) step -= kTwoPi;
        if (step <= 0.0f) return false;
        turned += step;
    }
    return std::abs(turned - kTwoPi) < 1e-3f;
}

std::vector<glm::vec2> WedgePiece(const std::vector<glm::vec2>& outline, float a0, float a1,
                                  float outerRadius) {
    std::vector<glm::vec2> piece;
    const int arcSteps = std::max(2, static_cast<int>(std::ceil((a1 - a0) / (kPi / 36.0f))));
    for (int i = 0; i <= arcSteps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(arcSteps);
        piece.emplace_back(outerRadius * std::cos(a), outerRadius * std::sin(a));
    }
    // Back along the outline from a1 to a0: its corners that lie inside the wedge.
    const float r1 = RadiusAt(outline, a1);
    piece.emplace_back(r1 * std::cos(a1), r1 * std::sin(a1));
    std::vector<std::pair<float, glm::vec2>> inside;
    for (const glm::vec2& p : outline) {
        float a = AngleOf(p);
        while (a < a0) a += kTwoPi;
        while (a >= a0 + kTwoPi) a -= kTwoPi;
        if (a > a0 + 1e-5f && a < a1 - 1e-5f) inside.emplace_back(a, p);
    }
    std::sort(inside.begin(), inside.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    for (const auto& [a, p] : inside) piece.push_back(p);
    const float r0 = RadiusAt(outline, a0);
    piece.emplace_back(r0 * std::cos(a0), r0 * std::sin(a0));
    return piece;
}

// ---- Previews ----

namespace {

bool Inside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float DistanceToOutline(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    float best = 1e9f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const glm::vec2 e = b - a;
        const float t = std::clamp(glm::dot(p - a, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + t * e)));
    }
    return best;
}

}  // namespace

engine::Sprite PreviewSprite(const ShapeDef& shape) {
    constexpr int kSize = 160;
    static std::map<std::string, engine::TextureId> cache;
    engine::TextureId& id = cache[shape.Template];
    engine::Renderer::PaintedTexture(id, kSize, kSize, [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4u, 0);
        const float unit = (kSize * 0.5f - 2.0f) / kCandyRadius;  // pixels per world unit
        const glm::vec3 amber{0.93f, 0.66f, 0.24f};
        const glm::vec3 rim{0.78f, 0.47f, 0.13f};
        const glm::vec3 groove{0.50f, 0.27f, 0.07f};
        const glm::vec3 inner{0.99f, 0.78f, 0.36f};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 p{(static_cast<float>(x) + 0.5f - kSize * 0.5f) / unit,
                                  (kSize * 0.5f - static_cast<float>(y) - 0.5f) / unit};
                const float d = glm::length(p);
                const float cover = std::clamp((kCandyRadius - d) * unit + 0.5f, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                glm::vec3 c = glm::mix(amber, rim, std::clamp((d - kCandyRadius * 0.8f) * 2.0f, 0.0f, 1.0f));
                if (Inside(shape.Outline, p)) c = inner;
                const float line = DistanceToOutline(shape.Outline, p) * unit;
                c = glm::mix(groove, c, std::clamp(line - 2.0f, 0.0f, 1.0f));
                uint8_t* px = &rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u];
                for (int i = 0; i < 3; ++i)
                    px[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
                px[3] = static_cast<uint8_t>(std::lround(cover * 255.0f));
            }
        }
        return rgba;
    });
    return engine::Sprite{id, {0.0f, 0.0f, 1.0f, 1.0f}, {kSize, kSize}};
}

}  // namespace content::honeycomb
