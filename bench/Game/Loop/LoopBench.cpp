// The player's loop as the whole game runs it. Two figures:
//  - the switch from the home screen to a mini-game, from the choice to the end of the
//    game's first frame (its template built, its controller started); goal below 100 ms;
//  - the peak resident memory of a whole loop (loading, home, a game played to its result
//    panel, home again with the game list), read from VmHWM; goal below 150 MB. Run it
//    under a display (xvfb-run) for the windowed figure; without one it draws offscreen.
//    driver_libs_MB says how much of it is the graphics driver's libraries alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Content/Game.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace {

std::filesystem::path FreshDataDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("feather-bench-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

bool InScene(const char* name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->Name() == name;
}

/// Runs frames until the condition holds; false when it did not within the frame budget.
bool RunUntil(content::Game& game, const std::function<bool()>& done, int maxFrames = 2400) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!game.RunFrame()) return false;
    }
    return done();
}

/// The first catalog game whose template is built (the one a player can reach today).
MiniGameMode PlayableMode() {
    if (DataManager* data = DataManager::Instance(); data && data->MiniGameContainerSO()) {
        for (const MiniGameInfo& info : data->MiniGameContainerSO()->MiniGamesInfo()) {
            if (engine::Templates::Exists(info.GamePrefab())) return info.GameMode();
        }
    }
    return MiniGameMode::GREEN_LIGHT_RED_LIGHT;
}

void LoadHome() {
    GlobalObject::Instance()->GetLoadSceneManager()->LoadSceneAsync(SceneEnum::HOME,
                                                                    engine::LoadSceneMode::Single);
}

bool GameRunning() {
    GamePlayManager* play = GamePlayManager::Instance();
    return InScene("MINI_GAME") && play && play->GameController();
}

/// A field of /proc/self/status in MB ("VmHWM:" the peak, "VmRSS:" now).
double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key(field);
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return static_cast<double>(std::stol(line.substr(key.size()))) / 1024.0;
    }
    return -1.0;
}

/// MB resident of the graphics driver's own libraries as mapped now (its shader compiler is
/// most of it). The driver's heap is not in it; a heap profiler shows that part.
double DriverLibrariesMb() {
    static constexpr const char* kDriver[] = {"/dri/",  "libLLVM", "libgallium",    "libGLX",
                                              "libGL.", "libEGL",  "libGLdispatch", "libglapi"};
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    double kb = 0.0;
    while (std::getline(maps, line)) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2) {  // a mapping's first line
            driver = std::any_of(std::begin(kDriver), std::end(kDriver),
                                 [&line](const char* lib) { return line.find(lib) != std::string::npos; });
        } else if (driver && line.rfind("Rss:", 0) == 0) {
            kb += std::stod(line.substr(4));
        }
    }
    return kb / 1024.0;
}

// Arg 0: no GPU (the headless default); 1: drawn offscreen, as the window would.
void BM_HomeToFirstGameFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    content::GameOptions options;
    options.Headless = true;
    options.Offline = true;
    options.DataDir = FreshDataDir("switch");
    options.ScreenshotEvery = state.range(0) ? 1 << 30 : 0;
    content::Game game(options);
    if (!game.Start() || !RunUntil(game, [] { return InScene("HOME"); })) {
        state.SkipWithError("the game did not reach the home screen");
        return;
    }
    const MiniGameMode mode = PlayableMode();
    for (auto _ : state) {
        GameManager::Instance()->StartGame(mode);
        if (!RunUntil(game, GameRunning)) {
            state.SkipWithError("the mini-game did not start");
            return;
        }
        game.RunFrame();  // the game's first frame: its components start and it draws
        state.PauseTiming();
        LoadHome();
        RunUntil(game, [] { return InScene("HOME"); });
        for (int i = 0; i < 3; ++i) game.RunFrame();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "offscreen GL" : "null renderer");
}

void BM_WholeLoopPeakMemory(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const char* display = std::getenv("DISPLAY");
    const bool windowed = display && *display;
    for (auto _ : state) {
        content::GameOptions options;
        options.Headless = !windowed;
        options.Offline = true;
        options.DataDir = FreshDataDir("loop");
        options.ScreenshotEvery = windowed ? 0 : 1 << 30;
        content::Game game(options);
        bool ok = game.Start();
        for (int i = 0; ok && i < 30; ++i) game.RunFrame();
        state.counters["loading_MB"] = StatusMb("VmRSS:");
        ok = ok && RunUntil(game, [] { return InScene("HOME"); });
        for (int i = 0; ok && i < 30; ++i) game.RunFrame();
        state.counters["home_MB"] = StatusMb("VmRSS:");
        ok = ok && (GameManager::Instance()->StartGame(PlayableMode()), RunUntil(game, GameRunning));
        if (ok) {
            for (int i = 0; i < 30; ++i) game.RunFrame();
            state.counters["game_MB"] = StatusMb("VmRSS:");
            MiniGameController* controller = GamePlayManager::Instance()->GameController();
            controller->StartGame();
            for (int i = 0; i < 180; ++i) game.RunFrame();
            controller->GameLose();
            for (int i = 0; i < 240; ++i) game.RunFrame();  // the result panel opens after 2.5 s
            LoadHome();
            ok = RunUntil(game, [] { return InScene("HOME"); });
        }
        if (ok) {
            if (PanelGameSelect* list = UIManager::Instance()->Get<PanelGameSelect>()) list->ShowImmediate();
            for (int i = 0; i < 60; ++i) game.RunFrame();
        }
        if (!ok) {
            state.SkipWithError("the loop did not complete");
            return;
        }
        state.counters["driver_libs_MB"] = DriverLibrariesMb();
        game.Shutdown();
    }
    state.counters["peak_MB"] = StatusMb("VmHWM:");
    state.SetLabel(windowed ? "window" : "offscreen");
}
BENCHMARK(BM_WholeLoopPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);
// Registered after the loop so it runs after it: VmHWM is the whole process's peak, and the
// switch's games (offscreen GL among them) would otherwise count in the loop's figure.
BENCHMARK(BM_HomeToFirstGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
