// How the UI reaches the renderer without depending on it: the renderer (or a test)
// registers a backend that uploads textures and takes each canvas's draw list. With none
// registered, the UI still lays out, hit-tests and builds its draw lists.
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

    /// The registered backend, or null. The caller keeps it alive while it is registered.
    static UIRenderBackend* Current();
    static void SetCurrent(UIRenderBackend* backend);
};

}  // namespace engine
