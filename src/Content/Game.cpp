#include "Content/Game.h"

#include "Content/Scenes/SceneNames.h"
#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "Korvo3rd/Bootstrapper3rd/Bootstrapper3rd.h"
#include "Platform/Reachability/Reachability.h"
#include "MyLib/SO/SceneContainerSO.h"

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
    } catch (const engine::CatalogError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

Game::Game(GameOptions options) : _options(std::move(options)) {}

Game::~Game() { Shutdown(); }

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
    RegisterContent();
    if (_options.Offline) platform::Reachability::Force(false);
    Bootstrapper3rd::Boot(_options.DataDir);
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
    _runtime->Step(kHeadlessFrameSeconds);
    return !_runtime->QuitRequested();
}

bool Game::QuitRequested() const { return _runtime && _runtime->QuitRequested(); }

void Game::Shutdown() {
    if (!_runtime) return;
    _runtime.reset();
    engine::SaveStore::Close();
}

}  // namespace content
