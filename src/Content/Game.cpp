#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Settings/ServiceHub.h"
#include "Content/Game.h"

#include <SDL.h>

#include "Content/Record/InputRecorder.h"
#include "Content/Scenes/SceneNames.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Catalog.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/Window/Window.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "Korvo3rd/Bootstrapper3rd/Bootstrapper3rd.h"
#include "MyLib/SO/SceneContainerSO.h"
#include "Platform/Reachability/Reachability.h"

namespace content {

std::optional<std::string> ValidateCatalogs() {
    try {
        auto scenes = SceneContainerSO::Load();
        for (SceneEnum scene : {SceneEnum::LOADING, SceneEnum::HOME, SceneEnum::MINI_GAME}) {
            try {
                scenes->GetSceneName(scene);
            } catch (const std::out_of_range&) {
                return std::string("SceneContainerSO.json: field '_sceneDictionary': no entry for scene ") +
                       ToString(scene);
            }
        }
        MiniGameContainerSO::Load();
        SkinInfoSO::Check();
    } catch (const engine::CatalogError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

Game::Game(GameOptions options)
    : _options(std::move(options)), _recorder(std::make_unique<InputRecorder>()) {}

Game::~Game() {
    Shutdown();
}

void Game::OpenDisplay() {
    if (!_options.Headless) {
        engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Device);
        engine::WindowOptions windowOptions;
        windowOptions.ScreenshotFolder = _options.DataDir.string();
        _window = engine::Window::Open(windowOptions);
        if (_window && engine::Renderer::InitWindowed(*_window)) return;
        engine::Log::Warning("No window could be opened; the game runs headless");
        _window.reset();
        _options.Headless = true;
    }
    // Headless runs mix sound only when asked to: no one hears it, and the sources keep time
    // the same without the samples.
    engine::AudioSystem::SetPreferredOutput(_options.MixSound ? engine::AudioOutput::Loopback
                                                              : engine::AudioOutput::Silent);
    // Headless runs draw only when someone wants pictures of them; without pictures, what is
    // only ever seen (draw lists, particles, 3D poses) is not worked out either.
    if (_options.ScreenshotEvery > 0) {
        if (!engine::Renderer::InitOffscreen(720, 1280))
            engine::Log::Warning("No offscreen renderer; no screenshots");
    } else {
        engine::Renderer::InitNull();
    }
    engine::Renderer::SetPresentWithoutGpu(false);
}

float Game::NextFrameSeconds() {
    // A recording replays with the time steps it was made with.
    if (_options.Headless || !_window) return engine::Console::FrameSeconds().value_or(kHeadlessFrameSeconds);
    const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    if (_lastWallTime < 0.0) _lastWallTime = now - kHeadlessFrameSeconds;
    // Honour the target frame rate when vsync does not hold the loop back.
    if (const int fps = engine::Time::TargetFrameRate(); fps > 0) {
        const double due = _lastWallTime + 1.0 / fps;
        if (now < due) SDL_Delay(static_cast<uint32_t>((due - now) * 1000.0));
    }
    const double after = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    const float dt = static_cast<float>(after - _lastWallTime);
    _lastWallTime = after;
    return dt;
}

bool Game::Start() {
    std::error_code error;
    std::filesystem::create_directories(_options.DataDir, error);
    if (error) {
        engine::Log::Error("Cannot create the data folder '{}': {}; progress is kept in memory only",
                           _options.DataDir.string(), error.message());
        engine::SaveStore::OpenInMemory();
    } else {
        engine::SaveStore::Open(_options.DataDir / "save.db");
    }
    _runtime = std::make_unique<engine::Runtime>();
    // Headless, the calendar moves with the simulated clock from the moment of launch, so
    // advert capping and the like depend on the run, not on how busy the machine is.
    if (_options.Headless) engine::WallClock::SetSimulated(engine::WallClock::Now());
    OpenDisplay();
    if (!_options.RecordFile.empty() &&
        !_recorder->Open(_options.RecordFile, _options.Seed, engine::Input::ScreenSize(), _options.Offline)) {
        return false;
    }
    RegisterContent();
    if (_options.Offline) platform::Reachability::Force(false);
    if (_options.AutoPlaySkill) MiniGame::AutoPlay::Enable(*_options.AutoPlaySkill);
    Bootstrapper3rd::Boot(_options.DataDir);
    if (_options.OpenFromNotification) {
        if (auto* device = dynamic_cast<platform::LocalNotifications*>(platform::ServiceHub::Notifications())) {
            device->OpenFromNotification(*_options.OpenFromNotification);
        }
    }
    try {
        engine::SceneManager::LoadScene(kLaunchScene);
    } catch (const std::exception& e) {
        engine::Log::Error("The launch scene could not open\n{}", e.what());
        return false;
    }
    _started = true;
    return true;
}

bool Game::RunFrame() {
    if (!_runtime) return false;
    if (_window) {
        _window->PumpEvents();
        if (_window->CloseRequested()) return false;
    }
    // The autoplayer's hands move before the frame reads its input, as a person's would.
    MiniGame::AutoPlay::BeforeFrame();
    const float seconds = NextFrameSeconds();
    // Only the window's own trips to the background: an advert's pause comes back by itself.
    _recorder->BeginFrame(seconds, _window && _window->Paused());
    _runtime->Step(seconds);
    if (_options.Headless) {
        engine::WallClock::Advance(std::chrono::duration_cast<engine::WallClock::Clock::duration>(
            std::chrono::duration<double>(seconds)));
    }
    if (_window) _window->Present();
    ++_frames;
    if (_options.ScreenshotEvery > 0 && _frames % _options.ScreenshotEvery == 0) {
        const auto path = _options.DataDir / ("screenshot-" + std::to_string(_frames) + ".png");
        engine::Renderer::Screenshot(path.string());
    }
    return !_runtime->QuitRequested();
}

bool Game::QuitRequested() const {
    return _runtime && _runtime->QuitRequested();
}

void Game::Shutdown() {
    _recorder->Close();
    if (!_runtime) return;
    _runtime.reset();
    engine::Renderer::Shutdown();
    _window.reset();
    engine::SaveStore::Close();
    // The engine's defaults again, for whatever runs next in this process (tests).
    engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Loopback);
    engine::Renderer::SetPresentWithoutGpu(true);
}

}  // namespace content
