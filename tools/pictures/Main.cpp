// Draws the local advert network's pictures into one folder: `feather_pictures <out-dir>`.
// native_icon.png is the icon of the stand-in advertised game (a chick running over a
// hill); adchoices.png is the small "about this advert" mark every native advert carries.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Components run from 0 to 1 and are not multiplied by alpha. Alpha defaults to 1, so a literal of
// three numbers is opaque.
struct Color {
    float R, G, B, A = 1.0f;
};

/// A picture in straight RGBA floats, drawn shape by shape with 4x4 supersampled edges.
class Canvas {
public:
    // Starts fully transparent, so pixels that no shape touches stay see-through in the saved
    // picture.
    explicit Canvas(int size) : _size(size), _pixels(static_cast<size_t>(size * size), Color{0, 0, 0, 0}) {}

    /// Paints every point where `inside(x, y)` holds (pixel units, y down) in `color(x, y)`.
    void Shape(const std::function<bool(float, float)>& inside,
               const std::function<Color(float, float)>& color) {
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                int hits = 0;
                // The 16 sample points sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
                // directions. Eight hits give a coverage of 0.5.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
                if (hits == 0) continue;
                // The color is asked for once, at the pixel's center; only the outline is
                // supersampled.
                Blend(_pixels[static_cast<size_t>(y * _size + x)], color(x + 0.5f, y + 0.5f), hits / 16.0f);
            }
        }
    }
    void Shape(const std::function<bool(float, float)>& inside, Color color) {
        Shape(inside, [color](float, float) { return color; });
    }

    // Writes rows from the top, four bytes per pixel. Values are clamped before scaling, so an
    // out-of-range component cannot wrap around, and 0.5 becomes 128. Returns false if the file
    // could not be written.
    bool Save(const std::filesystem::path& path) const {
        std::vector<uint8_t> bytes;
        bytes.reserve(_pixels.size() * 4);
        for (const Color& c : _pixels) {
            for (float v : {c.R, c.G, c.B, c.A})
                bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        }
        return stbi_write_png(path.string().c_str(), _size, _size, 4, bytes.data(), _size * 4) != 0;
    }

private:
    // Paints over what is there, with coverage scaling the new color's alpha. Opaque white at
    // coverage 0.5 on an empty pixel gives a = 0.5 and out = 0.5, and the division by out brings
    // the color back to full white at half alpha, so edges do not darken.
    static void Blend(Color& under, Color over, float coverage) {
        const float a = over.A * coverage;
        const float out = a + under.A * (1.0f - a);
        // Nothing visible above or below; going on would divide by zero.
        if (out <= 0.0f) return;
        auto mix = [&](float o, float u) { return (o * a + u * under.A * (1.0f - a)) / out; };
        under = {mix(over.R, under.R), mix(over.G, under.G), mix(over.B, under.B), out};
    }

    int _size;
    std::vector<Color> _pixels;
};

// Points on the edge count as inside. Like the other shape makers, it captures by value, because
// the returned function outlives this call.
std::function<bool(float, float)> Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

std::function<bool(float, float)> Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    };
}

std::function<bool(float, float)> RoundedRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        // Distance past the line through the corner centers, or zero between them, so the radius
        // test only bites in the corners. For the 256 tile with radius 52, the point (10, 10)
        // gives 42 and 42, and 3528 exceeds 2704, so it is outside; (20, 20) gives 2048 and is
        // inside.
        const float qx = std::max({x0 + r - x, x - (x1 - r), 0.0f});
        const float qy = std::max({y0 + r - y, y - (y1 - r), 0.0f});
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= r * r;
    };
}

std::function<bool(float, float)> Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    return [=](float x, float y) {
        auto side = [](float px, float py, float qx, float qy, float x_, float y_) {
            return (qx - px) * (y_ - py) - (qy - py) * (x_ - px);
        };
        // Each value tells which side of an edge the point is on. Accepting all positive or all
        // negative lets the corners be given in either turning direction.
        const float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y),
                    d3 = side(cx, cy, ax, ay, x, y);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
}

/// A thick line from a to b with round ends.
std::function<bool(float, float)> Stroke(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float vx = bx - ax, vy = by - ay;
        // Finds the nearest point on the segment; clamping to its ends is what makes them round.
        // The two ends must differ, or this divides by zero.
        const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
        const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= width * width * 0.25f;
    };
}

std::function<bool(float, float)> Both(std::function<bool(float, float)> a,
                                       std::function<bool(float, float)> b) {
    return [=](float x, float y) { return a(x, y) && b(x, y); };
}

// Does not clamp t, so callers must keep it between 0 and 1.
Color Lerp(Color a, Color b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// Later shapes cover earlier ones, so the order of calls is the depth order, from sky to chick.
Canvas NativeIcon() {
    constexpr float S = 256.0f;
    Canvas c(256);
    // Doubles as the clip for the scenery: joined through Both, it keeps the sun, clouds and hills
    // out of the transparent corners.
    const auto tile = RoundedRect(0, 0, S, S, 52);
    // Morning sky, a sun, and the green hill the chick runs over.
    c.Shape(tile, [](float, float y) {
        return Lerp({0.36f, 0.72f, 1.0f}, {0.78f, 0.93f, 1.0f}, y / 256.0f);
    });
    c.Shape(Both(tile, Circle(204, 54, 30)), {1.0f, 0.88f, 0.35f});
    c.Shape(Both(tile, Circle(60, 60, 18)), {0.97f, 0.99f, 1.0f});
    c.Shape(Both(tile, Circle(84, 56, 22)), {0.97f, 0.99f, 1.0f});
    c.Shape(Both(tile, Circle(110, 62, 16)), {0.97f, 0.99f, 1.0f});
    // The center lies below the picture, so only the cap shows, with its top at 420 - 230 = 190.
    // The lighter hill peaks at 206, which leaves a darker rim of 16 pixels at the middle.
    c.Shape(Both(tile, Circle(128, 420, 230)), {0.30f, 0.70f, 0.26f});
    c.Shape(Both(tile, Circle(128, 432, 226)), {0.40f, 0.80f, 0.32f});
    // Legs mid-stride.
    const Color leg{0.95f, 0.52f, 0.12f};
    // The legs start at y = 196 and the body reaches down to 210, so drawing them first hides
    // their upper ends behind it.
    c.Shape(Stroke(104, 196, 88, 222, 9), leg);
    c.Shape(Stroke(132, 196, 150, 220, 9), leg);
    // The chick: comb, body, wing, eye and beak.
    c.Shape(Circle(112, 84, 11), {0.93f, 0.25f, 0.22f});
    c.Shape(Circle(128, 82, 12), {0.93f, 0.25f, 0.22f});
    c.Shape(Circle(143, 88, 10), {0.93f, 0.25f, 0.22f});
    // The shading runs over the body's height, from 86 for 124 pixels, and is tilted by the x
    // term, giving 0.5 at the center. The tilt pushes it slightly past both ends near the rim,
    // hence the clamp.
    c.Shape(Circle(118, 148, 62), [](float x, float y) {
        return Lerp({1.0f, 0.90f, 0.36f}, {1.0f, 0.74f, 0.12f},
                    std::clamp((y - 86.0f + (x - 118.0f) * 0.3f) / 124.0f, 0.0f, 1.0f));
    });
    c.Shape(Ellipse(98, 160, 30, 20), {0.98f, 0.70f, 0.10f});
    c.Shape(Circle(146, 128, 11), {1.0f, 1.0f, 1.0f});
    c.Shape(Circle(149, 128, 7), {0.12f, 0.12f, 0.18f});
    c.Shape(Circle(151, 125, 2.5f), {1.0f, 1.0f, 1.0f});
    c.Shape(Triangle(172, 136, 204, 148, 172, 160), {0.98f, 0.50f, 0.10f});
    // Speed lines behind the runner.
    for (int i = 0; i < 3; ++i) {
        // Gives lines at 124, 148 and 172, centered on the body's middle height.
        const float y = 124.0f + i * 24.0f;
        c.Shape(Stroke(20, y, 44, y, 7), {1.0f, 1.0f, 1.0f, 0.8f});
    }
    return c;
}

Canvas AdChoicesMark() {
    Canvas c(64);
    // The plate leaves a transparent margin of two pixels, and the later shapes lie within it, so
    // no clipping is needed.
    c.Shape(RoundedRect(2, 2, 62, 62, 14), {1.0f, 1.0f, 1.0f, 0.95f});
    c.Shape(Circle(32, 32, 24), {0.10f, 0.62f, 0.86f});
    c.Shape(Circle(32, 20, 4.5f), {1.0f, 1.0f, 1.0f});
    c.Shape(RoundedRect(28, 27, 36, 46, 3), {1.0f, 1.0f, 1.0f});
    return c;
}

}  // namespace

// Exits with 2 for wrong usage, 1 if the folder or a picture cannot be written, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: feather_pictures <out-dir>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error, so the tool can be run again over its own
    // output.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    // If the icon cannot be saved, the mark is not attempted.
    const bool ok = NativeIcon().Save(out / "native_icon.png") && AdChoicesMark().Save(out / "adchoices.png");
    if (!ok) std::fprintf(stderr, "cannot write the pictures into %s\n", out.string().c_str());
    return ok ? 0 : 1;
}
