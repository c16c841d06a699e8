// Headless rendering: nothing is drawn, but textures keep ids and sizes so the UI code
// that creates sprites and font atlases runs exactly as it does with a GPU.
#include "Engine/Render/Detail/RenderBackend.h"

#include <unordered_map>

namespace engine::detail {
namespace {

// Keeps only a size per texture id; pixel data, channels and smoothing are ignored. Render targets
// share the same ids and map, so DestroyTexture and TextureSize work on them too.
class NullBackend final : public RenderBackend {
public:
    RendererKind Kind() const override { return RendererKind::Null; }
    glm::ivec2 PictureSize() const override { return _size; }
    // Each side is raised to at least 1, so (0, 600) becomes (1, 600).
    void SetOffscreenSize(glm::ivec2 size) override { _size = glm::max(size, glm::ivec2(1)); }
    TextureId CreateTexture(int width, int height, int, const uint8_t*, bool) override {
        const TextureId id = _next++;
        _textures[id] = {width, height};
        return id;
    }
    bool UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t*) override {
        auto it = _textures.find(id);
        if (it == _textures.end()) return false;
        // The rectangle must lie inside the stored size: in a 64 wide texture, x 60 with width 4
        // ends at 64 and passes, width 5 ends at 65 and fails.
        return x >= 0 && y >= 0 && x + width <= it->second.x && y + height <= it->second.y;
    }
    void DestroyTexture(TextureId id) override { _textures.erase(id); }
    glm::ivec2 TextureSize(TextureId id) const override {
        // Id 0 is never handed out, as _next starts at 1, yet it reports 1x1; other unknown ids
        // report 0x0.
        if (id == 0) return {1, 1};
        auto it = _textures.find(id);
        return it == _textures.end() ? glm::ivec2(0) : it->second;
    }
    TextureId CreateRenderTarget(int width, int height) override { return CreateTexture(width, height, 4, nullptr, true); }
    void RenderFrame(const std::vector<const UiSubmission*>& ui, RenderStats& stats) override {
        // Clears the previous frame's numbers, so just the list count is filled in.
        stats = {};
        stats.UiLists = static_cast<int>(ui.size());
    }
    bool ReadPixels(std::vector<uint8_t>&, glm::ivec2&) override { return false; }
    void ReleaseMesh(Mesh&) override {}

private:
    glm::ivec2 _size{720, 1280};
    TextureId _next = 1;
    std::unordered_map<TextureId, glm::ivec2> _textures;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::detail
