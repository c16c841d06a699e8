// How the UI reaches the renderer: a backend that uploads textures and takes each
// canvas's draw list. By default it is the engine's Renderer (a null one when headless);
// a test or tool may register its own. Texture rows: uv v = 0 is the first row given.
#pragma once

#include "Engine/Render/DrawList2D.h"

#include <cstdint>

namespace engine {

class UIRenderBackend {
public:
    virtual ~UIRenderBackend() = default;
    /// Uploads pixels (rows from the top, 1 or 4 channels); 0 when it failed.
    virtual TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels) = 0;
    /// Draws one canvas's list this frame; higher sort orders are drawn on top.
    virtual void SubmitUI(const DrawList2D& list, int sortOrder) = 0;

    /// The registered backend, else the engine's renderer. The caller keeps its own alive.
    static UIRenderBackend* Current();
    static void SetCurrent(UIRenderBackend* backend);
};

}  // namespace engine
