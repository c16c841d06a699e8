/*
 * Builds meshes on the CPU and maintains their normals and bounds. Round shapes describe a profile
 * that Lathe turns around the y axis, boxes and the plane lay out grids of quads, and Extrude
 * closes an outline with triangulated caps and one wall per edge. The index orders are chosen so
 * that triangles run counter-clockwise seen from outside. The cached bounds rely on the version
 * number, so code that edits a mesh after its bounds were read has to raise it.
 */
#include "Engine/Render/Mesh.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

// Single precision, so the cosine of half of it is not exactly zero; AddArc allows for that.
constexpr float kPi = 3.14159265358979f;

// One point of a profile turned around the y axis, with the 2D normal (radial, up) there.
struct ProfilePoint {
    // Nr and Ny may have any length, since Lathe normalises them, but must not both be zero.
    float R, Y, Nr, Ny;
};

// Turns a bottom-to-top profile around y. Points with zero radius become poles (fans), and
// two consecutive points at the same place make a hard edge without a band between them.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments, bool smooth) {
    auto mesh = std::make_shared<Mesh>();
    // Fewer than three columns could not enclose any volume.
    segments = std::max(segments, 3);
    const float yMin = profile.front().Y;
    const float yMax = profile.back().Y;
    // A profile without height would divide by zero in the v coordinate, so its span counts as 1.
    const float ySpan = yMax - yMin > 0.0f ? yMax - yMin : 1.0f;
    const auto columns = static_cast<uint32_t>(segments + 1);  // the seam column is doubled for uvs
    for (const auto& p : profile) {
        const glm::vec2 n = glm::normalize(glm::vec2(p.Nr, p.Ny));
        for (uint32_t j = 0; j < columns; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // The minus makes the columns run from +x towards -z: with 4 segments, column 1 lies
            // at z = -R. The index orders below depend on this, and a plain sine would turn the
            // surface inside out.
            const float c = std::cos(theta), s = -std::sin(theta);
            mesh->Vertices.push_back({{p.R * c, p.Y, p.R * s},
                                      {n.x * c, n.y, n.x * s},
                                      {static_cast<float>(j) / static_cast<float>(segments), (p.Y - yMin) / ySpan}});
        }
    }
    // Joins each row of vertices to the next one up. A sphere of 16 segments and 10 rings has 8
    // full bands of 32 triangles and 2 fans of 16, 288 in all.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const auto& a = profile[i];
        const auto& b = profile[i + 1];
        // Such a pair exists only to change the normal. The next band starts from the second row,
        // so the two sides of the edge do not share vertices.
        if (a.R == b.R && a.Y == b.Y) continue;
        if (a.R == 0.0f && b.R == 0.0f) continue;
        const auto row0 = static_cast<uint32_t>(i) * columns;
        const auto row1 = row0 + columns;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t v00 = row0 + j, v01 = row0 + j + 1, v10 = row1 + j, v11 = row1 + j + 1;
            // At a pole the whole row lies on one point, so one of the quad's two triangles has no
            // area. Only the other is added: the one with two upper corners above a bottom pole,
            // the one with two lower corners below a top pole.
            if (a.R == 0.0f) {
                mesh->Indices.insert(mesh->Indices.end(), {v00, v11, v10});
            } else if (b.R == 0.0f) {
                mesh->Indices.insert(mesh->Indices.end(), {v00, v01, v10});
            } else {
                mesh->Indices.insert(mesh->Indices.end(), {v00, v01, v11, v00, v11, v10});
            }
        }
    }
    if (!smooth) mesh->MakeFlat();
    return mesh;
}

// Angles start at the radial direction and grow upwards: -pi/2 is the bottom pole, 0 the equator,
// pi/2 the top pole. Adds steps + 1 points, and steps must be at least 1 because it divides; the
// callers clamp it.
void AddArc(std::vector<ProfilePoint>& out, float radius, float yCentre, float fromAngle, float toAngle, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(k) / static_cast<float>(steps);
        float r = radius * std::cos(phi);
        // Lathe recognises a pole by comparing with exactly zero, so the rounding left over from
        // the cosine has to be removed here.
        if (std::abs(r) < 1e-6f) r = 0.0f;
        out.push_back({r, yCentre + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square taken counter-clockwise sums to 2 and returns 1.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of the triangle abc: positive when c lies to the left of the line from a
// to b, zero when the three are in line.
float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so Triangulate does not
// cut an ear whose border touches another corner.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Drops repeated points and a closing point equal to the first.
std::vector<glm::vec2> CleanOutline(const std::vector<glm::vec2>& outline) {
    std::vector<glm::vec2> out;
    for (const auto& p : outline) {
        // A repeated point would make an edge of zero length, whose normal Extrude could not
        // normalise. Only neighbours are compared; a point that returns later in the outline
        // stays.
        if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
    }
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    return out;
}

}  // namespace

// The body runs before the members are destroyed, so the renderer can still read the GPU slot
// fields.
Mesh::~Mesh() { Renderer::ReleaseMesh(*this); }

// The bounds version starts at 0 and the mesh version at 1, so the first call computes. After that
// the result is reused until MarkChanged, and an edit without it keeps returning the old sphere.
// An empty mesh gives a zero sphere.
glm::vec4 Mesh::BoundingSphere() const {
    if (_boundsVersion == _version) return _bounds;
    _boundsVersion = _version;
    _bounds = glm::vec4(0.0f);
    if (Vertices.empty()) return _bounds;
    glm::vec3 lo(Vertices[0].Position), hi(lo);
    for (const auto& v : Vertices) {
        lo = glm::min(lo, v.Position);
        hi = glm::max(hi, v.Position);
    }
    // Centring on the bounding box is cheap and still encloses every vertex, though the sphere may
    // be larger than the smallest possible. A unit box gets radius 0.866.
    const glm::vec3 centre = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const auto& v : Vertices) radius = std::max(radius, glm::distance(centre, v.Position));
    _bounds = {centre, radius};
    return _bounds;
}

void Mesh::MakeFlat() {
    std::vector<MeshVertex> flat;
    flat.reserve(Indices.size());
    // Works on copies, because several triangles may still need the same source vertex. The vertex
    // count becomes three per triangle: a box goes from 24 to 36.
    for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
        MeshVertex a = Vertices[Indices[t]], b = Vertices[Indices[t + 1]], c = Vertices[Indices[t + 2]];
        const glm::vec3 n = glm::cross(b.Position - a.Position, c.Position - a.Position);
        const float len = glm::length(n);
        // A triangle without area has no direction of its own, so it keeps the normal of its first
        // corner instead of dividing by zero.
        const glm::vec3 normal = len > 0.0f ? n / len : a.Normal;
        a.Normal = b.Normal = c.Normal = normal;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    Vertices = std::move(flat);
    Indices.resize(Vertices.size());
    for (uint32_t i = 0; i < Indices.size(); ++i) Indices[i] = i;
    MarkChanged();
}

void Mesh::RecalculateSmoothNormals() {
    // Welding by rounded position lets uv seams share one normal.
    using Key = std::tuple<int64_t, int64_t, int64_t>;
    // Positions are rounded to steps of 0.0001, so 0.5 and 0.50001 share the key 5000. Vertices
    // doubled for a hard edge merge too, which rounds that edge off in the shading.
    auto key = [](const glm::vec3& p) {
        return Key{std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
    };
    std::map<Key, glm::vec3> sums;
    for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
        const glm::vec3& a = Vertices[Indices[t]].Position;
        const glm::vec3& b = Vertices[Indices[t + 1]].Position;
        const glm::vec3& c = Vertices[Indices[t + 2]].Position;
        const glm::vec3 n = glm::cross(b - a, c - a);  // area-weighted
        for (const glm::vec3* p : {&a, &b, &c}) sums[key(*p)] += n;
    }
    for (auto& v : Vertices) {
        const glm::vec3 n = sums[key(v.Position)];
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose face normals cancel out, keeps the normal it
        // had.
        if (len > 0.0f) v.Normal = n / len;
    }
    MarkChanged();
}

// ---- Shapes ----

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    // Each face: normal, then the two in-plane axes (u, v) so that u x v = normal.
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Every face gets four vertices of its own, 24 in all, since a shared corner could carry only
    // one normal.
    for (const auto& f : faces) {
        const auto base = static_cast<uint32_t>(mesh->Vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // The corner is picked on a cube from -1 to 1 and then scaled per axis: the first
            // corner of the +x face is (1, -1, 1) times h.
            const glm::vec3 p = (f[0] + f[1] * c.x + f[2] * c.y) * h;
            mesh->Vertices.push_back({p, f[0], (c + 1.0f) * 0.5f});
        }
        mesh->Indices.insert(mesh->Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings, bool smooth) {
    std::vector<ProfilePoint> profile;
    // With a single ring both profile points would be poles, and Lathe would skip the only band.
    AddArc(profile, radius, 0.0f, -kPi / 2, kPi / 2, std::max(rings, 2));
    return Lathe(profile, segments, smooth);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings, bool smooth) {
    // Distance from the origin to each cap's centre: height 2 and radius 0.5 give 0.5. A height
    // below twice the radius is held at 0, so the result is a sphere taller than asked for.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    // The lower arc ends and the upper one starts at full radius, so the band Lathe puts between
    // those two points is the straight wall.
    AddArc(profile, radius, -half, -kPi / 2, 0.0f, std::max(capRings, 1));
    AddArc(profile, radius, half, 0.0f, kPi / 2, std::max(capRings, 1));
    return Lathe(profile, segments, smooth);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, bool smooth) {
    const float h = height * 0.5f;
    // Each rim point is listed twice, once with the cap's normal and once with the wall's, which
    // keeps the rim sharp even with smooth shading.
    auto mesh = Lathe({{0, -h, 0, -1}, {radius, -h, 0, -1}, {radius, -h, 1, 0}, {radius, h, 1, 0}, {radius, h, 0, 1},
                       {0, h, 0, 1}},
                      segments, true);
    if (!smooth) mesh->MakeFlat();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, bool smooth) {
    const float h = height * 0.5f;
    // The slope runs from the rim to the tip along (-radius, height), so (height, radius) is
    // perpendicular to it and points outwards. Radius 3 and height 4 give (0.8, 0.6).
    const glm::vec2 side = glm::normalize(glm::vec2(height, radius));
    auto mesh = Lathe({{0, -h, 0, -1}, {radius, -h, 0, -1}, {radius, -h, side.x, side.y}, {0, h, side.x, side.y}},
                      segments, true);
    if (!smooth) mesh->MakeFlat();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells) {
    auto mesh = std::make_shared<Mesh>();
    cells = std::max(cells, 1);
    const auto n = static_cast<uint32_t>(cells + 1);
    for (uint32_t z = 0; z < n; ++z) {
        for (uint32_t x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(z) / static_cast<float>(cells);
            // z falls as v grows, which makes the index order below counter-clockwise seen from
            // above.
            mesh->Vertices.push_back({{(u - 0.5f) * width, 0.0f, (0.5f - v) * depth}, {0, 1, 0}, {u, v}});
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // Rows are n = cells + 1 vertices long. With 2 cells per side, the last cell uses a =
            // 4, b = 5, c = 8, d = 7.
            const uint32_t a = z * n + x, b = a + 1, c = a + n + 1, d = a + n;
            mesh->Indices.insert(mesh->Indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const glm::vec3& size, float radius, int cornerSegments) {
    const glm::vec3 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // With no radius the surface point and its core point would coincide, leaving no direction to
    // normalise.
    if (radius <= 0.0f) return Box(size);
    cornerSegments = std::max(cornerSegments, 1);
    const glm::vec3 inner = h - radius;
    // Grid coordinates along one axis: a band of corner steps at each end, one cell between.
    auto axis = [&](float half) {
        std::vector<float> out;
        // For half 0.5, radius 0.1 and one corner segment the list is -0.5, -0.4, 0.4, 0.5.
        for (int k = 0; k <= cornerSegments; ++k) out.push_back(-half + radius * static_cast<float>(k) / cornerSegments);
        for (int k = 0; k <= cornerSegments; ++k) {
            const float c = half - radius + radius * static_cast<float>(k) / cornerSegments;
            // When the radius equals the half size the two bands meet in the middle; the shared
            // coordinate is added once, so no empty cells arise.
            if (c > out.back() + 1e-6f) out.push_back(c);
        }
        return out;
    };
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        // The face axes are unit vectors along x, y or z, so the dot product picks the half size
        // along that axis.
        const float hu = glm::dot(glm::abs(f[1]), h), hv = glm::dot(glm::abs(f[2]), h);
        const float hn = glm::dot(glm::abs(f[0]), h);
        const auto us = axis(hu), vs = axis(hv);
        const auto base = static_cast<uint32_t>(mesh->Vertices.size());
        for (float v : vs) {
            for (float u : us) {
                const glm::vec3 cube = f[0] * hn + f[1] * u + f[2] * v;
                // Clamping finds the nearest point of the inner box, and the surface lies one
                // radius away from it. For a unit box with radius 0.1, the edge point (0.5, 0.5,
                // 0) has core (0.4, 0.4, 0) and moves to about (0.471, 0.471, 0). Flat areas stay
                // in place. Neighbouring faces compute equal normals along their common edge, so
                // the seam does not show.
                const glm::vec3 core = glm::clamp(cube, -inner, inner);
                const glm::vec3 n = glm::normalize(cube - core);
                mesh->Vertices.push_back({core + n * radius, n, {(u / hu + 1) * 0.5f, (v / hv + 1) * 0.5f}});
            }
        }
        const auto nu = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (uint32_t i = 0; i + 1 < nu; ++i) {
                const uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
                mesh->Indices.insert(mesh->Indices.end(), {a, b, c, a, c, d});
            }
        }
    }
    return mesh;
}

std::vector<uint32_t> Mesh::Triangulate(const std::vector<glm::vec2>& outline) {
    std::vector<uint32_t> result;
    if (outline.size() < 3) return result;
    std::vector<uint32_t> ring(outline.size());
    for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
    // Only the order of the ring is reversed; its entries still index the caller's outline.
    if (SignedArea(outline) < 0.0f) std::reverse(ring.begin(), ring.end());
    // Each pass removes exactly one point, so the loop ends by itself; the guard is only an upper
    // bound.
    size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            const glm::vec2 &a = outline[ia], &b = outline[ib], &c = outline[ic];
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or collinear: not an ear
            bool blocked = false;
            // An ear may be cut only if no other remaining corner lies in it, otherwise the
            // triangle could reach outside a concave outline.
            for (uint32_t other : ring) {
                if (other == ia || other == ib || other == ic) continue;
                if (InTriangle(outline[other], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            // The search restarts after each cut because the neighbours have changed. A
            // counter-clockwise square gives {3, 0, 1} and then {1, 2, 3}.
            result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only collinear runs are left: drop a middle point so the rest can be clipped.
            ring.erase(ring.begin());
        }
    }
    // Three remaining points in a line enclose nothing and add no triangle.
    if (ring.size() == 3 && Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0.0f) {
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    }
    return result;
}

std::shared_ptr<Mesh> Mesh::Extrude(const std::vector<glm::vec2>& outlineIn, float depth, bool smooth) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec2> outline = CleanOutline(outlineIn);
    if (outline.size() < 3 || std::abs(SignedArea(outline)) < 1e-9f) {
        Log::Error("Mesh::Extrude: the outline of {} points encloses no area; nothing to extrude", outlineIn.size());
        return mesh;
    }
    // The caps and the wall normals below both assume a counter-clockwise outline.
    if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    const auto caps = Triangulate(outline);
    const float hz = depth * 0.5f;
    glm::vec2 lo = outline[0], hi = outline[0];
    for (const auto& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
    const auto n = static_cast<uint32_t>(outline.size());
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? hz : -hz;
        const glm::vec3 normal(0, 0, side == 0 ? 1.0f : -1.0f);
        const auto base = static_cast<uint32_t>(mesh->Vertices.size());
        for (const auto& p : outline) mesh->Vertices.push_back({{p, z}, normal, (p - lo) / span});
        for (size_t t = 0; t + 2 < caps.size(); t += 3) {
            // The back cap uses the same triangles with two corners swapped, so that they face -z.
            if (side == 0) {
                mesh->Indices.insert(mesh->Indices.end(), {base + caps[t], base + caps[t + 1], base + caps[t + 2]});
            } else {
                mesh->Indices.insert(mesh->Indices.end(), {base + caps[t], base + caps[t + 2], base + caps[t + 1]});
            }
        }
    }
    std::vector<glm::vec3> edgeNormal(n);
    float perimeter = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const glm::vec2 d = outline[(i + 1) % n] - outline[i];
        // On a counter-clockwise outline the right-hand side of an edge is outside: a bottom edge
        // (1, 0) gets the normal (0, -1).
        edgeNormal[i] = glm::normalize(glm::vec3(d.y, -d.x, 0.0f));
        perimeter += glm::length(d);
    }
    float along = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        const float len = glm::distance(outline[i], outline[j]);
        glm::vec3 ni = edgeNormal[i], nj = edgeNormal[i];
        // Both walls at a corner average the same two edge normals, so they shade as one surface;
        // otherwise each wall keeps its flat normal.
        if (smooth) {
            ni = glm::normalize(edgeNormal[(i + n - 1) % n] + edgeNormal[i]);
            nj = glm::normalize(edgeNormal[i] + edgeNormal[j]);
        }
        // u runs once around the outline in proportion to length: the second wall of a unit square
        // spans 0.25 to 0.5.
        const float u0 = along / perimeter, u1 = (along + len) / perimeter;
        along += len;
        const auto base = static_cast<uint32_t>(mesh->Vertices.size());
        mesh->Vertices.push_back({{outline[i], -hz}, ni, {u0, 0}});
        mesh->Vertices.push_back({{outline[j], -hz}, nj, {u1, 0}});
        mesh->Vertices.push_back({{outline[j], hz}, nj, {u1, 1}});
        mesh->Vertices.push_back({{outline[i], hz}, ni, {u0, 1}});
        mesh->Indices.insert(mesh->Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

}  // namespace engine
