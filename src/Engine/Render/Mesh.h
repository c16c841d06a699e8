// Procedural low-poly meshes (box, sphere, capsule, cylinder, cone, plane, rounded box,
// extruded outline) built on the CPU. MeshRenderer draws them; the renderer uploads a mesh
// to the GPU on first use and again whenever its Version changes.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
    glm::vec2 Uv;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices;  // counter-clockwise triangles seen from outside

    /// Call after editing Vertices or Indices so the GPU copy is refreshed.
    void MarkChanged() { ++_version; }
    uint64_t Version() const { return _version; }
    size_t TriangleCount() const { return Indices.size() / 3; }
    /// Bounding sphere in mesh space (centre xyz, radius w), kept until the mesh changes.
    glm::vec4 BoundingSphere() const;
    /// Gives every triangle its own vertices and face normal: the faceted low-poly look.
    void MakeFlat();
    /// Averages normals of vertices at the same position: smooth shading across seams.
    void RecalculateSmoothNormals();

    // ---- Shapes (unit-ish sizes centred on the origin unless noted) ----
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10, bool smooth = true);
    /// Along y; height is the total height including both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4,
                                         bool smooth = true);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                          bool smooth = true);
    /// Base at y = -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16, bool smooth = true);
    /// In the xz plane facing +y, subdivided into cells per side.
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int cells = 1);
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.1f,
                                            int cornerSegments = 3);
    /// A 2D outline (xy, any winding, may be concave, no self-crossing) extruded along z by depth,
    /// centred on z = 0. Returns an empty mesh when the outline is not a polygon.
    static std::shared_ptr<Mesh> Extrude(const std::vector<glm::vec2>& outline, float depth, bool smooth = false);

    /// Ear-clipping triangulation of a simple polygon; indices into the outline, counter-clockwise.
    static std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& outline);

    // Renderer bookkeeping: the GPU slot of this mesh (0 = not uploaded).
    uint32_t GpuSlot = 0;
    uint32_t GpuContext = 0;  // which backend made the slot; a new backend re-uploads
    uint64_t GpuVersion = 0;

private:
    uint64_t _version = 1;
    mutable uint64_t _boundsVersion = 0;
    mutable glm::vec4 _bounds{0.0f};
};

}  // namespace engine
