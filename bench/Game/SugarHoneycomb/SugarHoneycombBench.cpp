// A whole game of sugar honeycomb, headless and as fast as it simulates: the real template
// with its panels, played by the autoplayer at full skill from the shape selection through
// the tracing to the last piece (or the crack), at 60 frames a second, template build included.
// Goal: at least 500 times real time (a 30 s game in under 60 ms of CPU).
#include <benchmark/benchmark.h>

#include "Content/MiniGames/SugarHoneycomb/SugarHoneycombTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombAutoPlayer.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/SO/MiniGameContainerSO.h"

namespace {

using MiniGame::SugarHoneycomb::SugarHoneycombController;

void BM_WholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SaveStore::OpenInMemory();
    engine::Input::SetScreenSize({720, 1280});
    content::RegisterSkinTemplates();
    content::honeycomb::RegisterSugarHoneycomb();
    MiniGame::AutoPlay::RegisterPolicy(MiniGameMode::SUGAR_HONEYCOMB, [](float skill) {
        return std::make_unique<MiniGame::SugarHoneycomb::HoneycombAutoPlayer>(skill);
    });
    auto catalog = MiniGameContainerSO::Load();
    int64_t frames = 0;
    int64_t wins = 0;
    uint64_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::Random::InitState(++seed);
        SugarHoneycombController::SetPrevShape(std::nullopt);
        engine::SceneManager::RegisterScene("HoneycombBench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("HoneycombBench");
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetCatalog(catalog);
        manager->SelectGame(MiniGameMode::SUGAR_HONEYCOMB);
        MiniGame::AutoPlay::Enable(1.0f);
        state.ResumeTiming();

        // Building the template (table, candy, panels) counts as part of the game.
        engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        auto* game = GamePlayManager::Instance()->GetGameController<SugarHoneycombController>();

        int played = 0;
        while (game && !game->IsGameOver() && played < 70 * 60) {
            MiniGame::AutoPlay::BeforeFrame();
            runtime->StepFrames(1);
            ++played;
        }
        frames += played;

        state.PauseTiming();
        if (!game || !game->IsGameOver()) state.SkipWithError("the game did not end");
        wins += game && game->Result() == MiniGameResult::Win ? 1 : 0;
        MiniGame::AutoPlay::Disable();
        runtime.reset();
        state.ResumeTiming();
    }
    const double gameSeconds = static_cast<double>(frames) / 60.0;
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["wins/game"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
    // Simulated seconds per second of CPU: the real-time factor.
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
