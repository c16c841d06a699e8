// Draws a Mesh with a Material at its object's transform, on the object's layer.
#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material)
        : _mesh(std::move(mesh)), _material(std::move(material)) {}

    const std::shared_ptr<engine::Mesh>& Mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<engine::Mesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<engine::Material>& Material() const { return _material; }
    /// Null draws with a plain white material.
    void SetMaterial(std::shared_ptr<engine::Material> material) { _material = std::move(material); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    /// Slot in the render system's list, -1 when not in it.
    int32_t _renderSlot = -1;
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _material;
};

}  // namespace engine
