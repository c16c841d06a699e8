/*
 * Finds a way to get a current OpenGL 3.3 core context without showing a window, trying the next
 * route when one fails. Create asks TryEgl for a surfaceless display, then for a pbuffer, and then
 * turns to SDL. Handles are stored in the object only once a route has fully succeeded, so a
 * failed attempt cleans up after itself and leaves nothing for the destructor. Later, MakeCurrent
 * and the destructor pick the EGL or SDL path by which handles are set.
 */
#include "Engine/Render/Detail/GLContext.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

namespace engine::detail {
namespace {

// Asks with no display, since client extensions must be known before a display is opened. The list
// is null where EGL has no client extensions, which counts as not found.
bool HasClientExtension(const char* name) {
    const char* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return list && std::strstr(list, name) != nullptr;
}

// Tries one EGL display: a 3.3 core context, current with no surface or a 1x1 pbuffer.
bool TryEgl(EGLDisplay display, bool surfaceless, EGLContext& contextOut, EGLSurface& surfaceOut) {
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return false;
    // The bound API decides what eglCreateContext makes, and EGL starts out with OpenGL ES, so
    // desktop GL has to be chosen first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        return false;
    }
    // The surface type is spelled out even when surfaceless: a mask of 0 accepts configs of any
    // surface type, while leaving it out would ask for window support.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the separate test of count.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        eglTerminate(display);
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return false;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (surface == EGL_NO_SURFACE) {
            eglDestroyContext(display, context);
            eglTerminate(display);
            return false;
        }
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        eglTerminate(display);
        return false;
    }
    // Written only on success, so after a failed try the caller's values are unchanged and can go
    // into the next one.
    contextOut = context;
    surfaceOut = surface;
    return true;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    // eglGetPlatformDisplayEXT comes from an extension, so both are checked before it is called.
    if (HasClientExtension("EGL_MESA_platform_surfaceless") && HasClientExtension("EGL_EXT_platform_base")) {
        EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (TryEgl(display, true, context, surface)) {
            ctx->_eglDisplay = display;
            ctx->_eglContext = context;
            ctx->_description = "EGL surfaceless";
            return ctx;
        }
    }
    if (EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY); TryEgl(display, false, context, surface)) {
        ctx->_eglDisplay = display;
        ctx->_eglContext = context;
        ctx->_eglSurface = surface;
        ctx->_description = "EGL pbuffer";
        return ctx;
    }
    // Last: a hidden SDL window, on a display if there is one, else SDL's offscreen driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL reads the driver hint during video init, so it is set between the two attempts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("Offscreen rendering: no EGL display and SDL video failed: {}", SDL_GetError());
            return nullptr;
        }
    }
    // These attributes must be set before the window and context are created, as SDL applies them
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // SDL also makes the new context current, so this route ends in the same state as the EGL
    // ones.
    SDL_GLContext glContext = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!glContext) {
        Log::Error("Offscreen rendering: no GL context from EGL or SDL ({})", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        // _sdlWindow is still null here, so the destructor would not balance the init above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    ctx->_sdlWindow = window;
    ctx->_sdlContext = glContext;
    ctx->_description = std::string("SDL hidden window (") + SDL_GetCurrentVideoDriver() + ")";
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    if (_eglDisplay) {
        // Unbinds first, because EGL puts off destroying a context or surface while it is current.
        eglMakeCurrent(_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_eglSurface) eglDestroySurface(_eglDisplay, _eglSurface);
        if (_eglContext) eglDestroyContext(_eglDisplay, _eglContext);
        eglTerminate(_eglDisplay);
    }
    if (_sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_sdlContext));
    if (_sdlWindow) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(_sdlWindow));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// With the surfaceless route _eglSurface stays null, which binds the context with no surface.
void OffscreenContext::MakeCurrent() {
    if (_eglDisplay) {
        eglMakeCurrent(_eglDisplay, _eglSurface, _eglSurface, _eglContext);
    } else if (_sdlWindow) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_sdlWindow), static_cast<SDL_GLContext>(_sdlContext));
    }
}

}  // namespace engine::detail
