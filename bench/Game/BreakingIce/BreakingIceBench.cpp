// A whole game of breaking ice, headless and as fast as it simulates: the real template
// (the 8 x 8 floor with its patterns, the water, skinned bots with bodies and dust, the
// player waiting on the snowbank), 60 s of play at 60 frames a second, cycles, falls and all.
// Goal: at least 500 times real time, so 60 s of play in under 120 ms of CPU.
#include <benchmark/benchmark.h>

#include "Content/MiniGames/BreakingIce/BreakingIceTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Save/SaveStore.h"
#include "Game/GameBenchField.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Util/LayerMaskHelper.h"

namespace {

using MiniGame::BreakingIce::BreakingIceController;

void BM_WholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SaveStore::OpenInMemory();
    content::RegisterSkinTemplates();
    LayerMaskHelper::RegisterLayers();
    const int bots = static_cast<int>(state.range(0));
    int64_t frames = 0;
    int64_t eliminated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchField field = OpenGameBenchField("BreakingIceBench", [&](engine::GameObject& root) {
            content::breakingice::BuildBreakingIce(root, {bots, false});
            // The player waits out the game on the snowbank, so every game runs its full minute.
            PlayerBase* player = root.GetComponent<BreakingIceController>()->Player();
            player->GetTransform().SetPosition({0.0f, 1.0f, -8.45f});
            player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        });
        auto* root = field.Root;
        auto& runtime = field.Runtime;
        auto* game = root->GetComponent<BreakingIceController>();
        game->StartGame();
        state.ResumeTiming();

        // 60 s of play, then the dance.
        const int playFrames = 60 * 60 + 180;
        runtime->StepFrames(playFrames);
        frames += playFrames;

        state.PauseTiming();
        if (game->Result() != MiniGameResult::Win) state.SkipWithError("the game did not run to time-up");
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
    ->Arg(12)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
