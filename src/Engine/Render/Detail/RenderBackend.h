// The interface behind Renderer: a null backend and a GL backend implement it.
#pragma once

#include "Engine/Render/DrawList2D.h"
#include "Engine/Render/Renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine::detail {

struct UiSubmission {
    int SortOrder = 0;
    DrawList2D List;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual RendererKind Kind() const = 0;
    virtual glm::ivec2 PictureSize() const = 0;
    virtual void SetOffscreenSize(glm::ivec2 size) = 0;
    virtual TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels, bool smooth) = 0;
    virtual bool UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual glm::ivec2 TextureSize(TextureId id) const = 0;
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    /// Lets go of a render target's depth buffer; drawing into it again makes a new one.
    virtual void ReleaseTargetDepth(TextureId) {}
    /// ui is already in draw order.
    virtual void RenderFrame(const std::vector<const UiSubmission*>& ui, RenderStats& stats) = 0;
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) = 0;
    virtual void ReleaseMesh(Mesh& mesh) = 0;
    virtual void Finish() {}
};

std::unique_ptr<RenderBackend> MakeNullBackend();
/// Null when no GL context can be used. With a window, draws into its current context;
/// without, makes an offscreen context of its own.
std::unique_ptr<RenderBackend> MakeGLBackend(Window* window, glm::ivec2 offscreenSize);

}  // namespace engine::detail
