// An OpenGL 3.3 core context with no window on screen: EGL on Mesa's surfaceless platform,
// else an EGL pbuffer, else a hidden SDL window (SDL's offscreen driver or a virtual display).
#pragma once

#include <memory>
#include <string>

namespace engine::detail {

class OffscreenContext {
public:
    /// Null when every way failed (each failure is logged).
    static std::unique_ptr<OffscreenContext> Create();
    ~OffscreenContext();
    void MakeCurrent();
    const std::string& Description() const { return _description; }

private:
    OffscreenContext() = default;
    void* _eglDisplay = nullptr;
    void* _eglContext = nullptr;
    void* _eglSurface = nullptr;
    void* _sdlWindow = nullptr;
    void* _sdlContext = nullptr;
    std::string _description;
};

}  // namespace engine::detail
