// A whole game of the glass bridge, headless and as fast as it simulates: the real template
// (bridge, platforms, skinned bots with bodies and agents), the player crossing along the
// safe path as soon as it may jump, and the bots following until the player has won and
// ten seconds more. Goal: at least 500 times real time.
#include <benchmark/benchmark.h>

#include "Content/MiniGames/Hopscotch/HopscotchTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Game/GameBenchField.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/Hopscotch/BotBehavior.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"

namespace {

using namespace MiniGame::Hopscotch;

void BM_WholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SaveStore::OpenInMemory();
    content::RegisterSkinTemplates();
    const int bots = static_cast<int>(state.range(0));
    constexpr float kFrame = 1.0f / 60.0f;
    int64_t frames = 0;
    int64_t fallen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchField field = OpenGameBenchField("HopscotchBench", [&](engine::GameObject& root) {
            content::hopscotch::BuildHopscotch(root, {bots, false});
        });
        auto* root = field.Root;
        auto& runtime = field.Runtime;
        auto* game = root->GetComponent<HopscotchController>();
        auto* player = dynamic_cast<PlayerController*>(game->Player());
        game->Bridge()->SetupBridge();
        state.ResumeTiming();

        int played = 0;
        int afterWin = 0;
        while (played < 75 * 60 && afterWin < 10 * 60) {
            const auto& steps = game->Bridge()->Steps();
            const int next = player->CurrentStep();
            if (game->IsGameStart() && !player->IsJumping() && next < static_cast<int>(steps.size())) {
                if (steps[static_cast<size_t>(next)].LeftGlass->IsWeak()) {
                    player->JumpRight();
                } else {
                    player->JumpLeft();
                }
            }
            runtime->StepFrames(1, kFrame);
            ++played;
            if (game->IsGameOver()) ++afterWin;
        }
        frames += played;

        state.PauseTiming();
        if (!player->IsSafe()) state.SkipWithError("the player did not cross the bridge");
        for (PlayerBase* c : game->PlayersAlive()) fallen += c->IsAlive() ? 0 : 1;
        runtime.reset();
        state.ResumeTiming();
    }
    const double simulated = static_cast<double>(frames) * kFrame;
    state.counters["simulated_s/game"] = simulated / static_cast<double>(state.iterations());
    state.counters["fallen/game"] = static_cast<double>(fallen) / static_cast<double>(state.iterations());
    // Simulated seconds per second of CPU: the speed-up over real time.
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)
    ->Arg(14)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
