// A whole game of tug of war, headless and as fast as it simulates: the real template (both
// teams skinned on their bodies, the rope, lines and dead zones) with a player who taps just
// enough to hold the rope near the middle for the full 60 s, then time-up and the losers'
// walk into the pit. Goal: at least 500 times real time.
#include <benchmark/benchmark.h>

#include "Content/MiniGames/TugOfWar/TugOfWarTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Game/GameBenchField.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"

namespace {

using MiniGame::TugOfWar::TugOfWarController;

void BM_WholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SaveStore::OpenInMemory();
    content::RegisterSkinTemplates();
    constexpr float kFrame = 1.0f / 60.0f;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchField field = OpenGameBenchField("TugOfWarBench", [&](engine::GameObject& root) {
            content::tugofwar::BuildTugOfWar(root, {false});
        });
        auto* root = field.Root;
        auto& runtime = field.Runtime;
        auto* game = root->GetComponent<TugOfWarController>();
        game->StartGame();
        state.ResumeTiming();

        // 60 s of play held near the middle, then 5 s of the losers going over the edge.
        int played = 0;
        while (!game->IsGameOver() && played < 62 * 60) {
            if (game->Displacement() < 0.0f && game->Direction() < 0.5f) game->AddPullForce();
            runtime->StepFrames(1, kFrame);
            ++played;
        }
        runtime->StepFrames(5 * 60, kFrame);
        frames += played + 5 * 60;

        state.PauseTiming();
        if (!game->IsGameOver() || game->GameTime() > 0.0f)
            state.SkipWithError("the game did not last to time-up");
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    // Simulated seconds per second of CPU.
    state.counters["x realtime"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
