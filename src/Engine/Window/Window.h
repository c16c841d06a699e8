// The desktop window: SDL2 with an OpenGL 3.3 core context, portrait 720x1280 by default,
// resizable, with the picture kept at a phone's 9:16 and letterboxed. It turns SDL events
// into engine Input (mouse = touch 0, fingers, keys), app pause and quit.
//
//   auto window = engine::Window::Open({});            // null when no window can be made
//   engine::Renderer::InitWindowed(*window);
//   while (!runtime.QuitRequested()) {
//       window->PumpEvents();                          // input, pause, resize, close
//       runtime.Step(dt);                              // the render phase draws
//       window->Present();
//   }
#pragma once

#include "Engine/Core/Input.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string Title = "Feather";
    int Width = 720;
    int Height = 1280;
    bool Resizable = true;
    bool VSync = true;
    /// Not shown on screen (tests).
    bool Hidden = false;
    /// Width over height of the picture; the rest of the window is black bars.
    float Aspect = 9.0f / 16.0f;
    /// Where F12 screenshots go.
    std::string ScreenshotFolder = ".";
};

class Window {
public:
    /// Opens the window and makes its GL context current; null (and a logged error) on failure.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending SDL event.
    void PumpEvents();
    /// Shows the frame just drawn.
    void Present();
    /// Handles one event (PumpEvents calls it; tests feed events directly).
    void HandleEvent(const SDL_Event& event);

    /// The window is minimised or has lost the focus (the app is in the background).
    bool Paused() const { return _paused; }
    bool CloseRequested() const { return _closeRequested; }
    glm::ivec2 WindowSize() const { return _windowSize; }
    /// Pixels of the GL framebuffer (larger than WindowSize on high-DPI screens).
    glm::ivec2 DrawableSize() const { return _drawableSize; }
    /// The letterboxed picture inside the drawable: x, y (from the bottom-left), width, height.
    glm::ivec4 PictureRect() const { return _picture; }
    glm::ivec2 PictureSize() const { return {_picture.z, _picture.w}; }
    SDL_Window* Handle() const { return _window; }
    const WindowOptions& Options() const { return _options; }

    // ---- Pure helpers ----
    /// The largest rect of the given aspect centred in the drawable.
    static glm::ivec4 Letterbox(glm::ivec2 drawable, float aspect);
    /// A point in window coordinates (origin top-left) to picture pixels (origin bottom-left).
    static glm::vec2 WindowToPicture(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                                     glm::ivec4 picture);
    /// The engine key for an SDL keycode; None when the game has no use for it.
    static KeyCode KeyFromSdl(int32_t sdlKey);

private:
    Window() = default;
    void UpdateGeometry();
    void UpdatePause();
    int FingerSlot(int64_t sdlFinger, bool create);
    void TakeScreenshot();

    WindowOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    glm::ivec2 _windowSize{0};
    glm::ivec2 _drawableSize{0};
    glm::ivec4 _picture{0};
    bool _minimized = false;
    bool _focused = true;
    bool _paused = false;
    bool _mouseDown = false;
    bool _closeRequested = false;
    std::unordered_map<int64_t, int> _fingers;  // SDL finger -> touch id (1 and up; 0 is the mouse)
};

}  // namespace engine
