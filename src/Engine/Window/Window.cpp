/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL events into engine input. Keys
 * pass through a lookup table, while the left mouse button and real fingers both become touches,
 * after their points are converted from window coordinates to pixels of the letterboxed picture.
 * That conversion reads sizes cached by UpdateGeometry, which therefore has to run before the
 * first event is handled and again after a size change. Focus, minimize and close events are
 * forwarded to the Runtime if one exists.
 */
#include "Engine/Window/Window.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Core/WallClock.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace engine {

// Returns null on failure, after logging SDL's reason. Once the Window object holds an SDL window,
// its destructor does the cleanup; before that point the failure paths must undo their own steps.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Window: SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    // Touches arrive as touches; SDL's copies of them as mouse events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the picture has its own depth buffer

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> window(new Window());
    window->_options = options;
    window->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(options.Width, 1), std::max(options.Height, 1), flags);
    if (!window->_window) {
        Log::Error("Window: '{}' could not be created: {}", options.Title, SDL_GetError());
        // The destructor quits the subsystems only when _window is set, so this path has to
        // balance SDL_InitSubSystem itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        Log::Error("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // Missing vsync is not fatal: the window still opens, and the warning appears only if vsync
    // was asked for.
    if (SDL_GL_SetSwapInterval(options.VSync ? 1 : 0) != 0 && options.VSync) {
        Log::Warning("Window: vsync is not available here ({})", SDL_GetError());
    }
    // Fills the cached sizes and tells Input the screen size before any event needs them.
    window->UpdateGeometry();
    return window;
}

// Teardown runs in reverse order of creation: renderer objects, context, window, then the SDL
// subsystems.
Window::~Window() {
    // The renderer's GL objects live in this window's context: free them while it exists.
    if (Renderer::Kind() == RendererKind::Windowed) Renderer::Shutdown();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::Present() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Fits the largest centred rectangle of the given width/height ratio into the drawable, returned
// as x, y, width, height. It tries full width first and falls back to full height: for 1920x1080
// and aspect 0.5 the height would be 3840, so it becomes 1080 with width 540, at offset (690, 0).
// An aspect of zero or less fills the whole drawable.
glm::ivec4 Window::Letterbox(glm::ivec2 drawable, float aspect) {
    drawable = glm::max(drawable, glm::ivec2(1));
    if (aspect <= 0.0f) return {0, 0, drawable.x, drawable.y};
    int width = drawable.x;
    int height = static_cast<int>(std::lround(static_cast<float>(width) / aspect));
    if (height > drawable.y) {
        height = drawable.y;
        width = static_cast<int>(std::lround(static_cast<float>(height) * aspect));
    }
    // Rounding can give 0 for extreme ratios; the clamp keeps each side at least one pixel and
    // inside the drawable.
    width = std::clamp(width, 1, drawable.x);
    height = std::clamp(height, 1, drawable.y);
    return {(drawable.x - width) / 2, (drawable.y - height) / 2, width, height};
}

// Scales window units to drawable pixels, flips y so it grows upward, then subtracts the picture's
// corner. With a 960x540 window, a 1920x1080 drawable and the picture at (690, 0), the point (480,
// 135) becomes pixel (960, 810) and then (270, 810). The result is not clamped, so points on the
// bars come out negative or past the picture's size.
glm::vec2 Window::WindowToPicture(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize, glm::ivec4 picture) {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    const glm::vec2 pixel(point.x * scale.x, static_cast<float>(drawableSize.y) - point.y * scale.y);
    return pixel - glm::vec2(picture.x, picture.y);
}

KeyCode Window::KeyFromSdl(int32_t key) {
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_w: return KeyCode::W;
        case SDLK_a: return KeyCode::A;
        case SDLK_s: return KeyCode::S;
        case SDLK_d: return KeyCode::D;
        case SDLK_q: return KeyCode::Q;
        case SDLK_e: return KeyCode::E;
        case SDLK_r: return KeyCode::R;
        case SDLK_f: return KeyCode::F;
        case SDLK_p: return KeyCode::P;
        case SDLK_m: return KeyCode::M;
        case SDLK_b: return KeyCode::B;
        case SDLK_x: return KeyCode::X;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        default: break;
    }
    // Maps by offset, so F3 becomes KeyCode::F1 + 2; this needs KeyCode to keep F1 to F12
    // consecutive and in order.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

// Window size and drawable size differ on high-DPI displays, so both are kept. Input is given the
// picture's size, not the window's, to match the points WindowToPicture produces.
void Window::UpdateGeometry() {
    if (_window) {
        SDL_GetWindowSize(_window, &_windowSize.x, &_windowSize.y);
        SDL_GL_GetDrawableSize(_window, &_drawableSize.x, &_drawableSize.y);
    }
    _picture = Letterbox(_drawableSize, _options.Aspect);
    Input::SetScreenSize({_picture.z, _picture.w});
}

// Paused means minimized or unfocused. The Runtime hears only of changes, so losing focus and then
// being minimized pauses it once.
void Window::UpdatePause() {
    const bool paused = _minimized || !_focused;
    if (paused == _paused) return;
    _paused = paused;
    if (Runtime::Exists()) Runtime::Current().SetApplicationPaused(paused);
}

// Maps SDL's finger id to a small touch id, or returns -1 for an unknown finger when create is
// false. Ids start at 1 because the mouse uses touch 0; with 1 and 3 taken, a new finger gets 2.
int Window::FingerSlot(int64_t sdlFinger, bool create) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // The smallest free id, so ids stay small as a phone's do.
    int id = 1;
    while (true) {
        bool taken = false;
        for (const auto& entry : _fingers) taken = taken || entry.second == id;
        if (!taken) break;
        ++id;
    }
    _fingers[sdlFinger] = id;
    return id;
}

void Window::TakeScreenshot() {
    const std::time_t now = engine::WallClock::NowTimeT();
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "feather-%Y%m%d-%H%M%S.png", &local);
    Renderer::Screenshot((std::filesystem::path(_options.ScreenshotFolder) / name).string());
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _closeRequested = true;
            if (Runtime::Exists()) Runtime::Current().Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateGeometry(); break;
                case SDL_WINDOWEVENT_MINIMIZED: _minimized = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: _minimized = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
                case SDL_WINDOWEVENT_CLOSE:
                    _closeRequested = true;
                    if (Runtime::Exists()) Runtime::Current().Quit();
                    break;
                default: break;
            }
            // Runs after every window event, which is cheap because an unchanged state returns at
            // once.
            UpdatePause();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one down and one up.
            if (event.key.repeat) break;
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            const bool down = event.type == SDL_KEYDOWN;
            Input::InjectKey(key, down);
            if (down && key == KeyCode::F12) TakeScreenshot();
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 p = WindowToPicture({event.button.x, event.button.y}, _windowSize, _drawableSize, _picture);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A press on the black bars is not on the phone's screen.
                if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(_picture.z) || p.y >= static_cast<float>(_picture.w))
                    break;
                // Marks a press that began inside the picture. Its moves and release are then
                // forwarded even outside the picture, so the touch always gets its end, while a
                // press on the bars leaves this false and its later events are ignored.
                _mouseDown = true;
                Input::InjectTouchDown(0, p);
            } else if (_mouseDown) {
                _mouseDown = false;
                Input::InjectTouchUp(0, p);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            Input::InjectTouchMove(
                0, WindowToPicture({event.motion.x, event.motion.y}, _windowSize, _drawableSize, _picture));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const glm::vec2 point(event.tfinger.x * static_cast<float>(_windowSize.x),
                                  event.tfinger.y * static_cast<float>(_windowSize.y));
            const glm::vec2 p = WindowToPicture(point, _windowSize, _drawableSize, _picture);
            const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Only a finger going down claims an id; motion or release of a finger without one
                // is ignored.
                Input::InjectTouchDown(FingerSlot(finger, true), p);
            } else if (const int id = FingerSlot(finger, false); id >= 0) {
                if (event.type == SDL_FINGERMOTION) {
                    Input::InjectTouchMove(id, p);
                } else {
                    Input::InjectTouchUp(id, p);
                    // Frees the id for the next finger, so it must come after the touch-up that
                    // still uses it.
                    _fingers.erase(finger);
                }
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine
