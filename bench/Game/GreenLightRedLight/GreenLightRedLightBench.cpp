// A whole game of green light, red light, headless and as fast as it simulates: the real
// template (field, doll, skinned bots with bodies and dust, the player standing still), 60 s
// of play at 60 frames a second until time-up and the eliminations after it.
// Goal: 60 s of play with 30 bots in under 120 ms of CPU.
#include <benchmark/benchmark.h>

#include "Content/MiniGames/GreenLightRedLight/GreenLightRedLightTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Game/GameBenchField.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace {

using MiniGame::GreenLightRedLight::GreenLightRedLightController;

void BM_WholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SaveStore::OpenInMemory();
    content::RegisterSkinTemplates();
    const int bots = static_cast<int>(state.range(0));
    int64_t frames = 0;
    int64_t eliminated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchField field = OpenGameBenchField("GreenLightBench", [&](engine::GameObject& root) {
            content::greenlight::BuildGreenLightRedLight(root, {bots, false});
        });
        auto* root = field.Root;
        auto& runtime = field.Runtime;
        auto* game = root->GetComponent<GreenLightRedLightController>();
        game->StartGame();
        state.ResumeTiming();

        // 60 s of play, then the time-up eliminations (0.1 s apart) play out.
        const int playFrames = 60 * 60 + static_cast<int>(bots * 6) + 30;
        runtime->StepFrames(playFrames);
        frames += playFrames;

        state.PauseTiming();
        if (!game->IsGameOver()) state.SkipWithError("the game did not end in 60 s");
        for (const auto& child : root->FindChild("Characters")->Children()) {
            if (auto* c = child->GetComponent<PlayerBase>(); c && !c->IsAlive()) ++eliminated;
        }
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["eliminated/game"] =
        static_cast<double>(eliminated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeGame)
    ->Arg(30)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
