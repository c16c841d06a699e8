/*
 * Checks the triangle data of generated meshes on the CPU, with no renderer started. Two helpers
 * walk the index buffer three entries at a time and return an assertion result that says what
 * failed: one tests that the surface is closed, the other that winding and normals point away from
 * the origin. Solid shapes go through both, while the remaining tests compare triangle counts,
 * areas, bounds, log output and normals with values worked out by hand.
 */
#include "Engine/Core/Log.h"
#include "Engine/Render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace {

using engine::Mesh;

// Every directed edge (by welded position) must be matched by its reverse exactly once:
// then the surface is closed and consistently wound.
::testing::AssertionResult IsClosed(const Mesh& mesh) {
    using P = std::tuple<long, long, long>;
    // Rounding to 1/10000 of a unit welds vertices that share a place but differ in normal or UV,
    // so 0.5 becomes 5000 in both copies. Comparing indices instead would make each hard edge look
    // open.
    auto key = [](const glm::vec3& p) { return P{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; };
    std::map<std::pair<P, P>, int> edges;
    // Written as t + 2 < size because size() - 2 would wrap around for an empty mesh.
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const P a = key(mesh.Vertices[mesh.Indices[t + e]].Position);
            const P b = key(mesh.Vertices[mesh.Indices[t + (e + 1) % 3]].Position);
            // A collapsed edge is its own reverse, so without this check it would pass the
            // matching below.
            if (a == b) return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // Two uses in one direction mean that neighbouring triangles disagree in winding or that a
        // face is doubled.
        if (count != 1) return ::testing::AssertionFailure() << "an edge is used " << count << " times one way";
        auto reverse = edges.find({edge.second, edge.first});
        if (reverse == edges.end() || reverse->second != 1) return ::testing::AssertionFailure() << "an open edge";
    }
    return ::testing::AssertionSuccess();
}

// Normals are unit length and point out of the solid (the centre is inside for these shapes).
::testing::AssertionResult NormalsAreUnitAndOutward(const Mesh& mesh) {
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const auto& a = mesh.Vertices[mesh.Indices[t]];
        const auto& b = mesh.Vertices[mesh.Indices[t + 1]];
        const auto& c = mesh.Vertices[mesh.Indices[t + 2]];
        const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        const glm::vec3 centroid = (a.Position + b.Position + c.Position) / 3.0f;
        // The centroid, taken as a vector from the origin, stands in for the outward direction.
        // The origin must therefore lie strictly inside: a face whose plane passes through it
        // gives 0 and fails.
        if (glm::dot(face, centroid) <= 0.0f) return ::testing::AssertionFailure() << "triangle " << t / 3 << " faces in";
        for (const auto* v : {&a, &b, &c}) {
            if (std::abs(glm::length(v->Normal) - 1.0f) > 1e-3f)
                return ::testing::AssertionFailure() << "normal of length " << glm::length(v->Normal);
            // Smooth normals may lean away from the face, but by less than 90 degrees.
            if (glm::dot(v->Normal, face) <= 0.0f) return ::testing::AssertionFailure() << "normal against its face";
        }
    }
    return ::testing::AssertionSuccess();
}

struct ShapeCase {
    const char* Name;
    std::function<std::shared_ptr<Mesh>()> Make;
};

TEST(MeshTest, SolidShapesAreClosedWithOutwardUnitNormals) {
    // Outer and inner points alternate, so every second corner is concave.
    const std::vector<glm::vec2> star = {{0, 1},       {0.22f, 0.3f}, {0.95f, 0.3f},  {0.36f, -0.12f}, {0.59f, -0.81f},
                                         {0, -0.38f},  {-0.59f, -0.81f}, {-0.36f, -0.12f}, {-0.95f, 0.3f}, {-0.22f, 0.3f}};
    const ShapeCase cases[] = {
        {"box", [] { return Mesh::Box({1, 2, 3}); }},
        {"smooth sphere", [] { return Mesh::Sphere(0.5f, 12, 8, true); }},
        {"flat sphere", [] { return Mesh::Sphere(0.5f, 8, 6, false); }},
        {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 12, 3); }},
        {"capsule that is a sphere", [] { return Mesh::Capsule(0.5f, 1.0f, 12, 3); }},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 1.0f, 10, true); }},
        {"flat cylinder", [] { return Mesh::Cylinder(0.5f, 1.0f, 6, false); }},
        {"cone", [] { return Mesh::Cone(0.5f, 1.0f, 10); }},
        {"rounded box", [] { return Mesh::RoundedBox({1, 0.5f, 2}, 0.1f, 3); }},
        {"star extrude", [&] { return Mesh::Extrude(star, 0.2f); }},
        {"smooth star extrude", [&] { return Mesh::Extrude(star, 0.2f, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto mesh = c.Make();
        // An empty mesh would pass both helpers, since their loops would never run, so stop here
        // first.
        ASSERT_GT(mesh->TriangleCount(), 0u);
        EXPECT_TRUE(IsClosed(*mesh));
        EXPECT_TRUE(NormalsAreUnitAndOutward(*mesh));
    }
}

TEST(MeshTest, PlaneIsOneSidedGridFacingUp) {
    const auto plane = Mesh::Plane(4, 2, 3);
    // 3 x 3 cells of two triangles each.
    EXPECT_EQ(plane->TriangleCount(), 18u);
    for (size_t t = 0; t + 2 < plane->Indices.size(); t += 3) {
        const auto& a = plane->Vertices[plane->Indices[t]].Position;
        const auto& b = plane->Vertices[plane->Indices[t + 1]].Position;
        const auto& c = plane->Vertices[plane->Indices[t + 2]].Position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    const glm::vec4 bounds = plane->BoundingSphere();
    // The radius reaches a corner: half sizes 2 and 1 give sqrt(5), about 2.236.
    EXPECT_NEAR(bounds.w, std::sqrt(4.0f + 1.0f), 1e-4f);
}

TEST(MeshTest, ExtrudeCountsTrianglesAndAcceptsEitherWinding) {
    const std::vector<glm::vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<glm::vec2> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};  // and closed by a repeat
    const std::vector<glm::vec2> lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // An outline of n corners needs n - 2 triangles per cap and two per side, so the L gives 4 + 4
    // + 12 = 20. The clockwise square counts as four corners only if its repeated last point is
    // dropped.
    struct Case {
        const char* Name;
        const std::vector<glm::vec2>& Outline;
        size_t Triangles;
    } cases[] = {
        {"square", square, 2 + 2 + 4 * 2},
        {"clockwise square", clockwise, 2 + 2 + 4 * 2},
        {"concave L", lShape, 4 + 4 + 6 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto mesh = Mesh::Extrude(c.Outline, 0.5f);
        EXPECT_EQ(mesh->TriangleCount(), c.Triangles);
        EXPECT_TRUE(IsClosed(*mesh));
    }
    // The cap of the L must not cover its notch: area of the cap triangles is the L's area, 3.
    const auto caps = Mesh::Triangulate(lShape);
    float area = 0.0f;
    for (size_t t = 0; t + 2 < caps.size(); t += 3) {
        const glm::vec2 a = lShape[caps[t]], b = lShape[caps[t + 1]], c = lShape[caps[t + 2]];
        // Signed area: a clockwise triangle subtracts, so the sum also depends on the winding of
        // the caps.
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    EXPECT_NEAR(area, 3.0f, 1e-5f);
}

TEST(MeshTest, ExtrudeOfNoAreaGivesEmptyMeshAndNamesTheProblem) {
    engine::LogCapture log;
    // Enough points, but all on one line; the next outline has too few points. Both must still
    // return a mesh object, not null.
    const auto line = Mesh::Extrude({{0, 0}, {1, 1}, {2, 2}}, 1.0f);
    EXPECT_EQ(line->TriangleCount(), 0u);
    const auto tooFew = Mesh::Extrude({{0, 0}, {1, 0}}, 1.0f);
    EXPECT_EQ(tooFew->TriangleCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "encloses no area"));
}

TEST(MeshTest, FlatAndSmoothShadingChangeNormalsNotShape) {
    auto mesh = Mesh::Sphere(1.0f, 8, 6, true);
    const uint64_t before = mesh->Version();
    mesh->MakeFlat();
    EXPECT_GT(mesh->Version(), before);
    for (size_t t = 0; t + 2 < mesh->Indices.size(); t += 3) {
        const auto& a = mesh->Vertices[mesh->Indices[t]];
        const auto& b = mesh->Vertices[mesh->Indices[t + 1]];
        EXPECT_EQ(a.Normal, b.Normal);  // one normal per face
    }
    // Starts from the faceted mesh, so normals must be blended across faces again; 0.95 allows
    // about 18 degrees of deviation.
    mesh->RecalculateSmoothNormals();
    // Smooth normals of a sphere point away from its centre.
    for (const auto& v : mesh->Vertices) EXPECT_GT(glm::dot(v.Normal, glm::normalize(v.Position)), 0.95f);
    EXPECT_TRUE(IsClosed(*mesh));
}

}  // namespace
