// A hand-written OpenGL 3.3 loop drawing what the engine draws of the demo scene: the same
// meshes, transforms and colours (one instanced draw per shape), the gradient sky, the blob
// shadows, the dust and the UI quads, into a picture of the same size. It knows its scene is
// still, so it uploads nothing per frame but the dust, and its shaders carry no branches:
// the floor the engine's renderer is measured against.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "Engine/Render/DrawList2D.h"

namespace renderdemo {

class ReferenceLoop {
public:
    /// Takes the world built in the current Runtime and the UI list; needs a current GL context.
    static std::unique_ptr<ReferenceLoop> Create(glm::ivec2 size, const engine::DrawList2D& ui);
    ~ReferenceLoop();
    void DrawFrame();
    /// Writes the last frame as a PNG, to compare with the engine's picture of the scene.
    bool SavePicture(const char* path) const;
    int DrawCalls() const { return _drawCalls; }
    int MeshesDrawn() const { return _meshesDrawn; }

private:
    ReferenceLoop() = default;
    struct Gl;
    std::unique_ptr<Gl> _gl;
    int _drawCalls = 0;
    int _meshesDrawn = 0;
};

}  // namespace renderdemo
