// The first frame of the open skin shop, from the home screen's tap to the end of the frame
// that draws it (drawn offscreen, as the window would): the carousel built with one entry per
// skin on its first opening, the buttons set, and the chickens in view filmed into their
// pictures. For the shipped catalog (14 skins) and one of 200. Goal: within one 60 Hz frame
// (16 ms). A second opening, with the carousel kept, is measured too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Content/Game.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace {

bool InScene(const char* name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->Name() == name;
}

bool RunUntil(content::Game& game, const std::function<bool()>& done, int maxFrames = 2400) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!game.RunFrame()) return false;
    }
    return done();
}

/// The shipped catalog grown to `count` skins, the extra ones wearing the shipped looks.
std::shared_ptr<SkinInfoSO> GrownCatalog(const SkinInfoSO& shipped, int count) {
    std::vector<SkinInfo> skins = shipped.SkinsInfo();
    const size_t looks = skins.size();
    for (int id = static_cast<int>(looks); id < count; ++id) {
        const SkinInfo& look = shipped.SkinsInfo()[static_cast<size_t>(id) % looks];
        skins.emplace_back(1000 + id, "Skin " + std::to_string(id), look.SkinPrefab(), 100 + id, false);
    }
    auto catalog = std::make_shared<SkinInfoSO>(std::move(skins), "bench skins");
    catalog->ValidateSkins();
    return catalog;
}

void ReloadHome(content::Game& game) {
    GlobalObject::Instance()->GetLoadSceneManager()->LoadSceneAsync(SceneEnum::HOME,
                                                                    engine::LoadSceneMode::Single);
    RunUntil(game, [] { return InScene("HOME"); });
    for (int i = 0; i < 5; ++i) game.RunFrame();
}

// Arg 0: the skins in the catalog; arg 1: 0 for the first opening of a home visit (the
// carousel is built), 1 for a later one, 2 for a plain home frame with the shop closed (what
// drawing the screen costs anyway, to compare).
void BM_OpenShopFirstFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    content::GameOptions options;
    options.Headless = true;
    options.Offline = true;
    options.DataDir = std::filesystem::temp_directory_path() / "feather-bench-shop";
    std::filesystem::remove_all(options.DataDir);
    options.ScreenshotEvery = 1 << 30;  // draws offscreen
    content::Game game(options);
    if (!game.Start() || !RunUntil(game, [] { return InScene("HOME"); })) {
        state.SkipWithError("the game did not reach the home screen");
        return;
    }
    const int skins = static_cast<int>(state.range(0));
    const bool reopen = state.range(1) == 1;
    const bool baseline = state.range(1) == 2;
    DataManager* data = DataManager::Instance();
    std::shared_ptr<SkinInfoSO> grown;
    if (skins > static_cast<int>(data->SkinInfoSO()->SkinsInfo().size())) {
        grown = GrownCatalog(*data->SkinInfoSO(), skins);
        data->SetSkinInfoSO(grown);
    }
    ReloadHome(game);
    // Warm up: shaders, the skins' meshes and the pictures' first textures.
    UIManager::Instance()->Show<PanelShop>();
    for (int i = 0; i < 60; ++i) game.RunFrame();

    for (auto _ : state) {
        state.PauseTiming();
        if (baseline) {
            UIManager::Instance()->Get<PanelShop>()->GetGameObject()->SetActive(false);
            game.RunFrame();
            state.ResumeTiming();
            game.RunFrame();
            continue;
        }
        if (reopen) {
            UIManager::Instance()->Get<PanelShop>()->GetGameObject()->SetActive(false);
            game.RunFrame();
        } else {
            ReloadHome(game);
        }
        state.ResumeTiming();
        UIManager::Instance()->Show<PanelShop>();
        game.RunFrame();
    }
    state.counters["entries"] =
        static_cast<double>(UIManager::Instance()->Get<PanelShop>()->ListItem().size());
    state.SetLabel(baseline ? "home frame, shop closed" : reopen ? "later opening" : "first opening");
}
BENCHMARK(BM_OpenShopFirstFrame)
    ->ArgNames({"skins", "reopen"})
    ->Args({14, 0})
    ->Args({200, 0})
    ->Args({14, 1})
    ->Args({200, 1})
    ->Args({14, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    // The machine's GL is usually llvmpipe, whose threads share the cores with whatever else
    // runs: the median of several runs says more than one.
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
