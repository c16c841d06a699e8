// Draws the world and the UI. One backend at a time: null (headless, no GL at all, but
// texture ids still work so the UI runs), offscreen (EGL surfaceless or a hidden window,
// into a framebuffer object: screenshots without a display), or windowed.
//
//   engine::Renderer::InitNull();                  // --headless
//   engine::Renderer::InitOffscreen(720, 1280);    // pictures without a display
//   engine::Renderer::InitWindowed(*window);       // the game
//   ... components draw themselves; each frame's render phase calls RenderFrame() ...
//   engine::Renderer::SubmitUI(drawList, sortOrder);   // the UI, every frame, before render
//   engine::Renderer::Screenshot("out.png");
//
// Textures: pixel rows in memory bottom row first, so uv (0,0) is the first pixel given
// (flip images loaded top-down). Texture id 0 is plain white.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Engine/Render/DrawList2D.h"

namespace engine {

class Mesh;
class Window;

enum class RendererKind : int32_t { Null = 0, Offscreen = 1, Windowed = 2 };
const char* ToString(RendererKind kind);

struct RenderStats {
    int DrawCalls = 0;
    int MeshesDrawn = 0;
    int MeshesCulled = 0;
    int UiLists = 0;
    int Particles = 0;
};

class Renderer {
public:
    static bool InitNull();
    /// False (and the null renderer) when no GL context can be made anywhere.
    static bool InitOffscreen(int width = 720, int height = 1280);
    /// Draws into the window's current GL context; false (and the null renderer) on failure.
    static bool InitWindowed(Window& window);
    /// Frees every GPU resource; the null renderer takes over.
    static void Shutdown();
    static RendererKind Kind();
    /// A GL backend is running (offscreen or windowed).
    static bool HasGpu();
    /// Whether what is only ever seen (canvas draw lists, particle and trail motion, the poses
    /// of 3D animators) is still worked out when no GPU draws it. True by default, as tests
    /// read it; a headless game run without pictures turns it off.
    static void SetPresentWithoutGpu(bool present);
    /// A GPU draws the frames, or presentation without one was asked for.
    static bool PresentationWanted();
    /// Size of the picture in pixels (the offscreen size, or the letterboxed window picture).
    static glm::ivec2 PictureSize();
    /// Resizes the offscreen picture.
    static void SetOffscreenSize(int width, int height);

    // ---- Textures ----
    /// Channels 1 (grey, or the alpha of a font atlas), 2 (grey + alpha), 3 or 4. Pixels may be null.
    static TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels,
                                   bool smooth = true);
    /// Replaces a region (font atlas growth, a changing picture); false if the id is unknown.
    static bool UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* pixels);
    static void DestroyTexture(TextureId id);
    /// Zero for an unknown id.
    static glm::ivec2 TextureSize(TextureId id);
    /// The RGBA texture kept in cache, made from paint()'s pixels when cache holds none of that
    /// size (not made yet, or a new renderer forgot it: tests open several). Headless without
    /// pictures nothing will ever show it, so paint does not run and the texture has no pixels.
    static TextureId PaintedTexture(TextureId& cache, int width, int height,
                                    const std::function<std::vector<uint8_t>()>& paint);

    // ---- Frame ----
    /// Queues one canvas for this frame; lower sortOrder is drawn first (further back).
    static void SubmitUI(const DrawList2D& list, int sortOrder);
    /// Draws cameras, then the UI queued since the last frame (the render system calls it).
    static void RenderFrame();
    static const RenderStats& Stats();
    /// Waits until the GPU has finished the frames drawn so far (benchmarks).
    static void Finish();

    /// The last frame as RGBA rows, top row first; false without a GPU backend.
    static bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size);
    /// Writes the last frame as a PNG; false (logged) when there is no picture or the file fails.
    static bool Screenshot(const std::string& path);

    // ---- Used by Camera and Mesh ----
    /// A texture a camera can draw into; 0 on failure.
    static TextureId CreateRenderTarget(int width, int height);
    /// For a target that is done drawing (a filmed preview): its picture stays, its depth
    /// buffer is freed, and a camera drawing into it again gets a new one.
    static void ReleaseTargetDepth(TextureId id);
    static void ReleaseMesh(Mesh& mesh);
};

}  // namespace engine
