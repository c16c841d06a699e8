#include "Platform/Haptics/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "Engine/Core/Log.h"

namespace platform {
namespace {
SDL_GameController* g_pad = nullptr;
bool g_subsystemOpen = false;
bool g_subsystemFailed = false;

SDL_GameController* Pad() {
    if (g_pad && SDL_GameControllerGetAttached(g_pad)) return g_pad;
    if (g_pad) {
        SDL_GameControllerClose(g_pad);
        g_pad = nullptr;
    }
    // Headless runs never start SDL's video, and stay away from input devices.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || g_subsystemFailed) return nullptr;
    if (!g_subsystemOpen) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            // Logged once: a desktop without controller support still plays, silently.
            engine::Log::Info("No gamepad support for haptics: {}", SDL_GetError());
            g_subsystemFailed = true;
            return nullptr;
        }
        g_subsystemOpen = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasRumble(pad)) {
            g_pad = pad;
            return g_pad;
        }
        SDL_GameControllerClose(pad);
    }
    return nullptr;
}
}  // namespace

bool GamepadRumble::Rumble(float strength, float seconds) {
    SDL_GameController* pad = Pad();
    if (!pad) return false;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    // The heavy motor carries the strength; the light one gives a short impact its edge.
    const auto low = static_cast<uint16_t>(s * 0xFFFF);
    const auto high = static_cast<uint16_t>(std::min(1.0f, s * 1.2f) * 0xFFFF);
    const auto ms = static_cast<uint32_t>(std::max(0.0f, seconds) * 1000.0f + 0.5f);
    return SDL_GameControllerRumble(pad, low, high, ms) == 0;
}

void GamepadRumble::Close() {
    if (g_pad) {
        SDL_GameControllerClose(g_pad);
        g_pad = nullptr;
    }
    if (g_subsystemOpen) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        g_subsystemOpen = false;
    }
}

}  // namespace platform
