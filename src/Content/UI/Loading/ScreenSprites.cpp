/*
 * Paints the interface's pictures pixel by pixel from shape formulas. Each public function keeps a
 * static cache and passes Make a shader; when the renderer needs the texture, Paint runs that
 * shader at every pixel centre. Inside a shader, shapes are distances in pixels, Cover turns a
 * distance into opacity, and Over lays one coloured shape on the picture so far. The order of the
 * Over calls is therefore the order of the layers, back to front.
 */
#include "Content/UI/Loading/ScreenSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::sprites {
namespace {

using Shader = std::function<glm::vec4(glm::vec2 p, glm::vec2 size)>;

/// Coverage of a shape whose signed distance (negative inside) is d, antialiased over a pixel.
float Cover(float d) {
    // A point on the edge gets 0.5; half a pixel inside gives 1 and half a pixel outside gives 0.
    // This holds only while d is in pixels.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

/// Signed distance to a box of the given half size with rounded corners.
float RoundBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // q is measured from the centre of the nearest corner's arc. Where both parts are positive,
    // the length gives the round corner; elsewhere the larger part gives the distance to a
    // straight side. With half size {95, 31} and radius 31, the point {95, 0} gives 31 - 31 = 0,
    // on the edge, and the centre gives -31.
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The projection on the line is clamped to the segment, which gives round ends. The two ends
    // must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Returns four bytes a pixel, row by row from the bottom, so pixel (x, y) starts at (y * width +
// x) * 4.
std::vector<uint8_t> Paint(int width, int height, const Shader& shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Centred coordinates, y up: the renderer's first row is the picture's bottom.
            const glm::vec2 p{static_cast<float>(x) + 0.5f - size.x * 0.5f,
                              static_cast<float>(y) + 0.5f - size.y * 0.5f};
            // Clamped before the conversion, because a channel above 1 would not fit in a byte. A
            // value of 0.5 becomes 127.5 and rounds to 128.
            const glm::vec4 c = glm::clamp(shade(p, size), glm::vec4(0.0f), glm::vec4(1.0f));
            uint8_t* out =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u];
            for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
        }
    }
    return rgba;
}

// Each picture needs a cache of its own; two sharing one would share a texture.
struct Cached {
    engine::TextureId Id = 0;
};

/// A texture made once per renderer: a restarted renderer forgets the old id.
engine::Sprite Make(Cached& cache, int width, int height, const Shader& shade) {
    // Fills in cache.Id when it paints, so the sprite must be built after this call.
    engine::Renderer::PaintedTexture(cache.Id, width, height, [&] { return Paint(width, height, shade); });
    return engine::Sprite{
        cache.Id, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(width), static_cast<float>(height)}};
}

// Colours are not premultiplied by alpha, so the weighted sum is divided by the new alpha. Half
// coverage over nothing keeps the full colour at alpha 0.5; over an opaque layer it gives an even
// mix at alpha 1.
glm::vec4 Over(glm::vec4 below, glm::vec3 colour, float coverage) {
    const float a = coverage + below.a * (1.0f - coverage);
    // Nothing has been painted here yet, and the division below would be by zero.
    if (a <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 c = (colour * coverage + glm::vec3(below) * below.a * (1.0f - coverage)) / a;
    return {c, a};
}

glm::vec4 Knob(glm::vec2 p, glm::vec2 size, glm::vec3 face, bool tick) {
    // The 2-pixel margin leaves room for the soft edge inside the picture: a 128-pixel knob has a
    // radius of 62.
    const float r = size.x * 0.5f - 2.0f;
    const float d = glm::length(p) - r;
    // A soft darker rim and a light upper half give the knob a little depth.
    glm::vec3 colour = glm::mix(face * 0.8f, face, Cover(glm::length(p) - r * 0.86f));
    colour = glm::mix(colour, glm::min(face * 1.15f, glm::vec3(1.0f)),
                      0.5f * Cover(glm::length(p - glm::vec2(0, r * 0.3f)) - r * 0.5f));
    glm::vec4 out{colour, Cover(d)};
    // The tick is two strokes meeting at their low point, joined by taking the nearer distance;
    // the other mark is one level stroke.
    const float mark = tick ? std::min(SegmentDistance(p, {-r * 0.38f, 0.0f}, {-r * 0.1f, -r * 0.3f}),
                                       SegmentDistance(p, {-r * 0.1f, -r * 0.3f}, {r * 0.4f, r * 0.3f}))
                            : SegmentDistance(p, {-r * 0.35f, 0.0f}, {r * 0.35f, 0.0f});
    // The mark is 0.22 r thick, about 13.6 pixels at r = 62. Multiplying by the disc's alpha keeps
    // it from showing outside the knob.
    return Over(out, glm::vec3(1.0f), Cover(mark - r * 0.11f) * out.a);
}

}  // namespace

engine::Sprite Stadium() {
    static Cached cache;
    // The radius equals half the height, so the ends are half discs. At 192x64 the half size is
    // {95, 31}, one pixel short of the border for the soft edge.
    return Make(cache, 192, 64, [](glm::vec2 p, glm::vec2 size) {
        return glm::vec4(1.0f, 1.0f, 1.0f,
                         Cover(RoundBoxDistance(p, size * 0.5f - 1.0f, size.y * 0.5f - 1.0f)));
    });
}

engine::Sprite ChickenEmblem() {
    static Cached cache;
    return Make(cache, 160, 160, [](glm::vec2 p, glm::vec2 size) {
        // Scales the 160-pixel design to the real size, so the shapes keep their proportions if
        // the texture size changes.
        const float u = size.x / 160.0f;
        glm::vec4 c{0.0f};
        // Comb: three red bumps on top of the head.
        const glm::vec3 red{0.92f, 0.20f, 0.18f};
        // The bumps are centred at height 52, where the head's top lies, so the head painted next
        // hides their lower parts.
        for (float x : {-22.0f, 0.0f, 22.0f})
            c = Over(c, red, Cover(glm::length(p - glm::vec2(x, 52.0f) * u) - 17.0f * u));
        // Head with a soft outline so it reads on the bright bar.
        const float head = glm::length(p - glm::vec2(0.0f, -6.0f) * u) - 58.0f * u;
        // A disc 4 pixels larger goes down first, and the head then covers all but a thin ring.
        c = Over(c, {0.55f, 0.40f, 0.30f}, Cover(head - 4.0f * u));
        c = Over(c,
                 glm::mix(glm::vec3(0.93f, 0.92f, 0.88f), glm::vec3(1.0f),
                          std::clamp(0.5f + p.y / (120.0f * u), 0.0f, 1.0f)),
                 Cover(head));
        // Beak: an orange triangle pointing right.
        const glm::vec2 b = p - glm::vec2(46.0f, -6.0f) * u;
        // The largest of three limits is negative only where all hold: right of the base, left of
        // the slanted sides and within 16 of the axis. On the axis the beak is 34 long; 10 pixels
        // off it, 34 - 13 = 21.
        const float beak =
            std::max({-b.x, b.x - 34.0f * u + std::abs(b.y) * 1.3f, std::abs(b.y) - 16.0f * u});
        c = Over(c, {1.0f, 0.62f, 0.10f}, Cover(beak));
        // Wattle under the beak, eye above it.
        c = Over(c, red, Cover(glm::length(p - glm::vec2(40.0f, -30.0f) * u) - 9.0f * u));
        c = Over(c, {0.12f, 0.10f, 0.14f}, Cover(glm::length(p - glm::vec2(18.0f, 12.0f) * u) - 8.0f * u));
        // A small glint, up and to the right of the eye's centre, painted last to stay on top.
        c = Over(c, glm::vec3(1.0f), Cover(glm::length(p - glm::vec2(20.5f, 15.0f) * u) - 2.6f * u));
        return c;
    });
}

engine::Sprite SkyGradient() {
    static Cached cache;
    // The colour changes only with height, so four columns are enough for a picture that is
    // stretched over the screen.
    return Make(cache, 4, 256, [](glm::vec2 p, glm::vec2 size) {
        const float t = std::clamp(0.5f + p.y / size.y, 0.0f, 1.0f);  // 0 bottom, 1 top
        const glm::vec3 top{0.33f, 0.72f, 0.98f}, middle{0.62f, 0.88f, 1.0f}, bottom{1.0f, 0.93f, 0.62f};
        // Two blends meet at the middle colour: t = 0.25 is halfway from bottom to middle, and t =
        // 0.75 halfway from middle to top.
        const glm::vec3 c =
            t > 0.5f ? glm::mix(middle, top, (t - 0.5f) * 2.0f) : glm::mix(bottom, middle, t * 2.0f);
        return glm::vec4(c, 1.0f);
    });
}

engine::Sprite KnobOn() {
    static Cached cache;
    return Make(cache, 128, 128, [](glm::vec2 p, glm::vec2 size) {
        return Knob(p, size, {0.30f, 0.78f, 0.35f}, true);
    });
}

engine::Sprite KnobOff() {
    static Cached cache;
    // The off state differs in mark as well as colour, so it can be told apart without seeing the
    // hue.
    return Make(cache, 128, 128, [](glm::vec2 p, glm::vec2 size) {
        return Knob(p, size, {0.62f, 0.64f, 0.70f}, false);
    });
}

}  // namespace content::sprites
