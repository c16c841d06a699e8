// A whole game of the floor is lava, headless and as fast as it simulates: the real template
// (the course, the lava, skinned bots with bodies and dust, the player standing still) from
// the start until the bots have taken every place and the game is over.
// Goal: at least 500 times real time (a 60 s game in under 120 ms of CPU).
#include <benchmark/benchmark.h>

#include "Content/MiniGames/TheFloorIsLava/TheFloorIsLavaTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "Game/GameBenchField.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"

namespace {

using MiniGame::TheFloorIsLava::TheFloorIsLavaController;

void BM_WholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SaveStore::OpenInMemory();
    content::RegisterSkinTemplates();
    const int bots = static_cast<int>(state.range(0));
    double gameSeconds = 0.0;
    int64_t placesTaken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        content::lava::TemplateOptions options;
        options.BotCount = bots;
        options.Presentation = false;
        GameBenchField field = OpenGameBenchField("LavaBench", [&](engine::GameObject& root) {
            content::lava::BuildTheFloorIsLava(root, options);
        });
        auto& runtime = field.Runtime;
        auto* game = field.Root->GetComponent<TheFloorIsLavaController>();
        game->StartGame();
        const double start = engine::Time::TimeSinceStart();
        state.ResumeTiming();

        // Frame by frame at 60 a second until the game is decided (60 s at most).
        for (int frame = 0; frame < 60 * 61 && !game->IsGameOver(); ++frame) runtime->StepFrames(1);

        state.PauseTiming();
        if (!game->IsGameOver()) state.SkipWithError("the game did not end in 60 s");
        gameSeconds += engine::Time::TimeSinceStart() - start;
        placesTaken += game->TotalPlayerFinish();
        runtime.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["game s/game"] = gameSeconds / iterations;
    state.counters["places/game"] = static_cast<double>(placesTaken) / iterations;
    // Simulated seconds per second of wall time: the real-time factor.
    state.counters["x real time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)
    ->Arg(0)
    ->Arg(12)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
