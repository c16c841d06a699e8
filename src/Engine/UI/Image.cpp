/*
 * Turns a sprite into vertices and indices for the 2D draw list. Populate works out the tint and
 * the fitted rectangle, then takes one path: a plain quad, a nine-slice, a piece cut along one
 * axis, or a radial fan. Geometry is built in the element's local units; AddRadial maps its
 * vertices to the screen itself, while the other paths hand local rectangles to AddLocalQuad.
 * Sprite, fill and slice settings are only read here, so populating leaves the image unchanged.
 */
#include "Engine/UI/Image.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine {

const char* ToString(ImageType type) {
    switch (type) {
        case ImageType::Simple: return "Simple";
        case ImageType::Filled: return "Filled";
        case ImageType::Sliced: return "Sliced";
    }
    // Reached only when an integer outside the enum was cast to it.
    return "Unknown";
}

const char* ToString(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal: return "Horizontal";
        case FillMethod::Vertical: return "Vertical";
        case FillMethod::Radial360: return "Radial360";
    }
    return "Unknown";
}

const char* ToString(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return "Bottom";
        case FillOrigin::Right: return "Right";
        case FillOrigin::Top: return "Top";
        case FillOrigin::Left: return "Left";
    }
    return "Unknown";
}

// A 200x100 sprite in a 100x100 rectangle has aspect 2, so the width stays 100, the height becomes
// 50 and k is (1, 0.5). A sprite without a size or an empty rectangle comes back unchanged, which
// also keeps the divisions below away from zero.
UIRect Image::DrawnRect(const UIRect& local) const {
    if (!_preserveAspect || _sprite.Size.x <= 0.0f || _sprite.Size.y <= 0.0f) return local;
    const glm::vec2 size = local.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return local;
    const float aspect = _sprite.Size.x / _sprite.Size.y;
    glm::vec2 fitted = size;
    if (size.x / size.y > aspect) {
        fitted.x = size.y * aspect;
    } else {
        fitted.y = size.x / aspect;
    }
    // Local space has its origin at the pivot, so scaling about 0 keeps the pivot in place.
    const glm::vec2 k = fitted / size;
    return {local.Min * k, local.Max * k};
}

// Cuts the rectangle into a 3x3 grid. Corners keep their border size, edges stretch along one axis
// and the middle along both.
void Image::AddSliced(DrawList2D& list, const GraphicContext& context, const UIRect& rect, const glm::vec4& color) {
    const glm::vec4& uv = _sprite.UvRect;
    const glm::vec4& border = _sprite.Border;  // left, bottom, right, top
    glm::vec2 lowBorder = glm::vec2(border.x, border.y) * _sliceScale;
    glm::vec2 highBorder = glm::vec2(border.z, border.w) * _sliceScale;
    // A rectangle smaller than its two borders shrinks them alike, so the corners still meet.
    const glm::vec2 size = rect.Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = lowBorder[axis] + highBorder[axis];
        // Borders of 30 and 10 on a width of 20 give k = 0.5 and become 15 and 5, leaving no
        // middle column. The test for a positive sum prevents a division by zero when there are no
        // borders.
        if (sum > size[axis] && sum > 0.0f) {
            const float k = std::max(size[axis], 0.0f) / sum;
            lowBorder[axis] *= k;
            highBorder[axis] *= k;
        }
    }
    const glm::vec2 spriteSize = glm::max(_sprite.Size, glm::vec2(1.0f));
    const glm::vec2 uvSpan{uv.z - uv.x, uv.w - uv.y};
    const float xs[4] = {rect.Min.x, rect.Min.x + lowBorder.x, rect.Max.x - highBorder.x, rect.Max.x};
    const float ys[4] = {rect.Min.y, rect.Min.y + lowBorder.y, rect.Max.y - highBorder.y, rect.Max.y};
    // Texture cuts use the unscaled border, so shrunken corners squeeze their art instead of
    // cropping it. A 20 pixel left border on a 100 pixel sprite spanning u 0 to 0.5 cuts at 0.1.
    const float us[4] = {uv.x, uv.x + uvSpan.x * border.x / spriteSize.x, uv.z - uvSpan.x * border.z / spriteSize.x, uv.z};
    const float vs[4] = {uv.y, uv.y + uvSpan.y * border.y / spriteSize.y, uv.w - uvSpan.y * border.w / spriteSize.y, uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero border or a fully shrunken middle leaves cells without area; they add no
            // quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddLocalQuad(list, context, UIRect{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                         color, _sprite.Texture);
        }
    }
}

void Image::Populate(DrawList2D& list, const GraphicContext& context) {
    const glm::vec4 color = VertexColor(context.Alpha);
    const UIRect rect = DrawnRect(context.Local);
    const glm::vec4& uv = _sprite.UvRect;
    // Without a border there is nothing to protect, so a Sliced image falls through to the plain
    // quad.
    if (_type == ImageType::Sliced && _sprite.Border != glm::vec4(0.0f)) {
        AddSliced(list, context, rect, color);
        return;
    }
    const bool sliced = _sprite.Border != glm::vec4(0.0f);
    // A full fill needs no cutting and looks the same for every fill method and origin.
    if (_type != ImageType::Filled || _fillAmount >= 1.0f) {
        if (sliced && _type == ImageType::Filled) {
            AddSliced(list, context, rect, color);
        } else {
            AddLocalQuad(list, context, rect, uv, color, _sprite.Texture);
        }
        return;
    }
    if (_fillAmount <= 0.0f) return;
    const float f = _fillAmount;
    switch (_fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            // One axis does it: x (uv.x..uv.z) across, y (uv.y..uv.w) up.
            const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
            // Only the far origin is tested; any other value fills from the left or the bottom.
            const bool fromFarEnd = _fillOrigin == (axis == 0 ? FillOrigin::Right : FillOrigin::Top);
            UIRect part = rect;
            glm::vec4 partUv = uv;
            // A 200 unit bar from -100 to 100 filled to 0.25 covers -100 to -50 from the left, or
            // 50 to 100 from the right. The texture range is cut by the same fraction, so the
            // picture is uncovered, not squashed.
            const float length = (rect.Max[axis] - rect.Min[axis]) * f;
            const float du = (uv[axis + 2] - uv[axis]) * f;
            if (fromFarEnd) {
                part.Min[axis] = rect.Max[axis] - length;
                partUv[axis] = uv[axis + 2] - du;
            } else {
                part.Max[axis] = rect.Min[axis] + length;
                partUv[axis + 2] = uv[axis] + du;
            }
            // A bordered sprite keeps its rounded ends on the filled part (progress bars).
            if (sliced) {
                // The whole sprite is sliced into the shortened part, so partUv is not used; a
                // part shorter than its borders has them shrunk by AddSliced.
                AddSliced(list, context, part, color);
                return;
            }
            AddLocalQuad(list, context, part, partUv, color, _sprite.Texture);
            return;
        }
        case FillMethod::Radial360: AddRadial(list, context, rect, color); return;
    }
}

// A fan from the centre: the point where the sweep starts on the border, every corner the
// sweep passes, and the point where it ends. The fill amount is the fraction of the turn.
void Image::AddRadial(DrawList2D& list, const GraphicContext& context, const UIRect& rect, const glm::vec4& color) {
    constexpr float kTwoPi = glm::two_pi<float>();
    const glm::vec2 c = rect.Center();
    const glm::vec2 h = rect.Size() * 0.5f;
    if (h.x <= 0.0f || h.y <= 0.0f) return;
    // Relies on the numeric order of FillOrigin: Right = 0, Top = 90 and Left = 180 degrees.
    const float startAngle = glm::half_pi<float>() * (static_cast<float>(_fillOrigin) - 1.0f);  // Bottom = -90
    // Angles grow counter-clockwise because y points up, so a clockwise sweep subtracts.
    const float dir = _fillClockwise ? -1.0f : 1.0f;
    const float sweep = _fillAmount * kTwoPi;

    // Walks from the centre along the angle to whichever side it meets first. With half sizes 50
    // and 20, angle 0 gives tx = 50 and a huge ty, so the point lies on the right side.
    auto border = [&](float angle) {
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        const float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };

    // Room for the start, up to four corners and the end.
    std::array<glm::vec2, 6> points;
    size_t n = 0;
    points[n++] = border(startAngle);
    // Corners in the order the sweep reaches them.
    std::array<std::pair<float, glm::vec2>, 4> corners;
    const glm::vec2 cornerPoints[4] = {rect.Max, {rect.Min.x, rect.Max.y}, rect.Min, {rect.Max.x, rect.Min.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 d = cornerPoints[i] - c;
        // Angle from the start to the corner, measured along the sweep and wrapped into one turn.
        // On a square filling clockwise from the bottom, the bottom-left corner gives (-135 + 90)
        // * -1 = 45 degrees.
        float offset = (std::atan2(d.y, d.x) - startAngle) * dir;
        offset = std::fmod(offset, kTwoPi);
        if (offset < 0.0f) offset += kTwoPi;
        corners[static_cast<size_t>(i)] = {offset, cornerPoints[i]};
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [offset, p] : corners) {
        // A corner that coincides with the start or end is left out, since that point is added
        // anyway. A quarter fill of a square passes one corner, which makes two triangles.
        if (offset > 1e-6f && offset < sweep) points[n++] = p;
    }
    points[n++] = border(startAngle + dir * sweep);

    const glm::vec2 size = rect.Size();
    const glm::vec4& uv = _sprite.UvRect;
    auto vertex = [&](glm::vec2 local) {
        const glm::vec2 t = (local - rect.Min) / size;
        const glm::vec2 screen(context.ToScreen * glm::vec3(local, 1.0f));
        list.Vertices.push_back({screen, {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}, color});
    };
    // The list is shared with other elements, so indices must start from its size before this fan
    // is added.
    const auto base = static_cast<uint32_t>(list.Vertices.size());
    vertex(c);
    for (size_t i = 0; i < n; ++i) vertex(points[i]);
    // Six border points make at most five triangles.
    std::array<uint32_t, 15> indices;
    size_t count = 0;
    for (uint32_t i = 1; i < n; ++i) {
        indices[count++] = base;
        indices[count++] = base + i;
        indices[count++] = base + i + 1;
    }
    list.AddIndices(indices.data(), count, _sprite.Texture, context.Clip, false);
}

}  // namespace engine
