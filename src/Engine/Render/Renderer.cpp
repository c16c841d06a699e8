#include "Engine/Render/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Detail/RenderBackend.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Window/Window.h"

namespace engine {
namespace {

// Set once the state below is destroyed at exit: meshes held by other statics may be freed
// later still, and must not touch it then.
bool gStateGone = false;

struct RendererState {
    ~RendererState() {
        Backend.reset();
        gStateGone = true;
    }
    std::unique_ptr<detail::RenderBackend> Backend;
    // Submissions reuse their vectors from frame to frame: no allocation once warmed up.
    std::vector<detail::UiSubmission> Pool;
    size_t Used = 0;
    std::vector<const detail::UiSubmission*> Order;
    RenderStats Stats;
};

RendererState& S() {
    // Never destroyed: meshes held by static templates are released at exit, after every
    // ordinary static is gone, and must still find this state.
    static RendererState* state = new RendererState();
    return *state;
}

// The kind of the backend in use, kept here because every animator asks for it each frame
// (through PresentationWanted); it changes only when the backend is replaced.
RendererKind gKind = RendererKind::Null;

detail::RenderBackend& Backend() {
    auto& s = S();
    if (!s.Backend) {
        s.Backend = detail::MakeNullBackend();
        gKind = s.Backend->Kind();
    }
    return *s.Backend;
}

void Replace(std::unique_ptr<detail::RenderBackend> backend) {
    auto& s = S();
    s.Backend.reset();
    s.Backend = std::move(backend);
    s.Used = 0;
    gKind = s.Backend ? s.Backend->Kind() : RendererKind::Null;
}

}  // namespace

const char* ToString(RendererKind kind) {
    switch (kind) {
        case RendererKind::Null:
            return "Null";
        case RendererKind::Offscreen:
            return "Offscreen";
        case RendererKind::Windowed:
            return "Windowed";
    }
    return "Unknown";
}

bool Renderer::InitNull() {
    Replace(detail::MakeNullBackend());
    return true;
}

bool Renderer::InitOffscreen(int width, int height) {
    Replace(nullptr);
    auto backend = detail::MakeGLBackend(nullptr, glm::max(glm::ivec2(width, height), glm::ivec2(1)));
    if (!backend) {
        Log::Error("Renderer: offscreen {}x{} rendering is unavailable; using the null renderer", width,
                   height);
        Replace(detail::MakeNullBackend());
        Backend().SetOffscreenSize({width, height});
        return false;
    }
    Replace(std::move(backend));
    return true;
}

bool Renderer::InitWindowed(Window& window) {
    Replace(nullptr);
    auto backend = detail::MakeGLBackend(&window, window.PictureSize());
    if (!backend) {
        Replace(detail::MakeNullBackend());
        return false;
    }
    Replace(std::move(backend));
    return true;
}

void Renderer::Shutdown() {
    Replace(nullptr);
}

RendererKind Renderer::Kind() {
    return gKind;
}
bool Renderer::HasGpu() {
    return Kind() != RendererKind::Null;
}

namespace {
bool gPresentWithoutGpu = true;
}
void Renderer::SetPresentWithoutGpu(bool present) {
    gPresentWithoutGpu = present;
}
bool Renderer::PresentationWanted() {
    return gPresentWithoutGpu || HasGpu();
}
glm::ivec2 Renderer::PictureSize() {
    return Backend().PictureSize();
}
void Renderer::SetOffscreenSize(int width, int height) {
    Backend().SetOffscreenSize({width, height});
}

TextureId Renderer::CreateTexture(int width, int height, int channels, const uint8_t* pixels, bool smooth) {
    return Backend().CreateTexture(width, height, channels, pixels, smooth);
}
bool Renderer::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) {
    return Backend().UpdateTexture(id, x, y, width, height, pixels);
}
void Renderer::DestroyTexture(TextureId id) {
    if (!gStateGone && S().Backend) S().Backend->DestroyTexture(id);
}
glm::ivec2 Renderer::TextureSize(TextureId id) {
    return Backend().TextureSize(id);
}
TextureId Renderer::PaintedTexture(TextureId& cache, int width, int height,
                                   const std::function<std::vector<uint8_t>()>& paint) {
    if (cache != 0 && TextureSize(cache) == glm::ivec2(width, height)) return cache;
    if (!PresentationWanted()) {
        cache = CreateTexture(width, height, 4, nullptr);
    } else {
        const std::vector<uint8_t> pixels = paint();
        cache = CreateTexture(width, height, 4, pixels.data());
    }
    return cache;
}
TextureId Renderer::CreateRenderTarget(int width, int height) {
    return Backend().CreateRenderTarget(width, height);
}

void Renderer::ReleaseTargetDepth(TextureId id) {
    if (!gStateGone && S().Backend) S().Backend->ReleaseTargetDepth(id);
}

void Renderer::ReleaseMesh(Mesh& mesh) {
    // Meshes may outlive the renderer (static templates at exit): then there is nothing to free.
    if (!gStateGone && S().Backend) S().Backend->ReleaseMesh(mesh);
}

void Renderer::SubmitUI(const DrawList2D& list, int sortOrder) {
    auto& s = S();
    // A UI-only world has no camera to create the render system, so the first canvas does.
    if (Runtime::Exists()) RenderSystem::Get();
    if (s.Used == s.Pool.size()) s.Pool.emplace_back();
    detail::UiSubmission& slot = s.Pool[s.Used++];
    slot.SortOrder = sortOrder;
    slot.List.Vertices.assign(list.Vertices.begin(), list.Vertices.end());
    slot.List.Indices.assign(list.Indices.begin(), list.Indices.end());
    slot.List.Commands.assign(list.Commands.begin(), list.Commands.end());
}

void Renderer::RenderFrame() {
    auto& s = S();
    s.Order.clear();
    for (size_t i = 0; i < s.Used; ++i) s.Order.push_back(&s.Pool[i]);
    // Equal sort orders keep their submission order: the pool is in that order in memory.
    // (std::sort, unlike stable_sort, needs no scratch buffer each frame.)
    std::sort(s.Order.begin(), s.Order.end(),
              [](const detail::UiSubmission* a, const detail::UiSubmission* b) {
                  return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a < b;
              });
    Backend().RenderFrame(s.Order, s.Stats);
    s.Used = 0;
}

const RenderStats& Renderer::Stats() {
    return S().Stats;
}
void Renderer::Finish() {
    Backend().Finish();
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) {
    return Backend().ReadPixels(rgba, size);
}

bool Renderer::Screenshot(const std::string& path) {
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};
    if (!ReadPixels(pixels, size)) {
        Log::Error("Screenshot '{}' not taken: the {} renderer has no picture", path, ToString(Kind()));
        return false;
    }
    // Screenshots are opaque, as the screen is: the picture's alpha only matters inside the renderer.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    std::error_code error;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4)) {
        Log::Error("Screenshot '{}' could not be written", path);
        return false;
    }
    Log::Info("Screenshot written to '{}' ({}x{})", path, size.x, size.y);
    return true;
}

}  // namespace engine
