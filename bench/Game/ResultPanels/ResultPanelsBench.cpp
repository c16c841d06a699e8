// The cost of opening the win panel: the reward paid and saved, the texts, and the skin
// offer rebuilt from the catalog's locked skins (two cards, the progress saved), for a
// catalog of 20 and of 200 skins. Goal: under 0.5 ms an opening, so the panel's first
// frame stays within a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/UI/MiniGame/PanelWin/PanelWin.h"
#include "GameAsset/UI/MiniGame/SkinInfoUI/SkinInfoUI.h"
#include "GameAsset/UI/MiniGame/UnlockSkinGroup/UnlockSkinGroup.h"

namespace {

// Creates a named child under the parent and returns its new component of type T.
// RectTransform::Of is called for its effect on the object, since its result is dropped, and it
// runs before the component is added.
template <typename T>
T* ChildWith(engine::GameObject* parent, const char* name) {
    auto* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object);
    return object->AddComponent<T>();
}

// Builds one skin card and wires its parts. All of them hang directly under the card except the
// percent text, which is a child of the fill image.
SkinInfoUI* Card(engine::GameObject* parent, const char* name) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* card = object->AddComponent<SkinInfoUI>();
    card->SetPreview(ChildWith<engine::Image>(object, "Preview"));
    card->SetSkinNameTxt(ChildWith<engine::Text>(object, "Name"));
    card->SetBtPurchase(ChildWith<engine::Button>(object, "Buy"));
    card->SetPriceTxt(ChildWith<engine::Text>(object, "Price"));
    card->SetBtUnlock(ChildWith<engine::Button>(object, "Get"));
    card->SetUnlockBtTxt(ChildWith<engine::Text>(object, "Caption"));
    auto* fill = ChildWith<engine::Image>(object, "Fill");
    card->SetFillProgress(fill);
    card->SetProgressTxt(ChildWith<engine::Text>(fill->GetGameObject(), "Percent"));
    return card;
}

void BM_OpenWinPanel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Saves go to memory, so the timings hold no disk writes.
    engine::SaveStore::OpenInMemory();
    engine::Runtime rt;
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(1);
    engine::SceneManager::RegisterScene("ResultBench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("ResultBench");

    std::vector<SkinInfo> skins;
    // Ids run from 0 to the count minus 1, each with its own prefab name registered to an empty
    // template, so a skin brings no content of its own. With 20 skins, id 19 gets the price 119,
    // and only id 0 passes true as its last argument.
    for (int id = 0; id < state.range(0); ++id) {
        const std::string prefab = "ResultBench_Skin_" + std::to_string(id);
        engine::Templates::Register(prefab, [](engine::GameObject&) {});
        skins.emplace_back(id, "Skin " + std::to_string(id), prefab, 100 + id, id == 0);
    }
    auto* dataObject = engine::GameObject::Create("DataManager");
    // Inactive until the catalog is set, so the component is activated with its data in place.
    dataObject->SetActive(false);
    dataObject->AddComponent<DataManager>()->SetSkinInfoSO(
        std::make_shared<SkinInfoSO>(std::move(skins), "bench"));
    dataObject->SetActive(true);
    auto games = std::make_shared<MiniGameContainerSO>(
        std::vector<MiniGameInfo>{{MiniGameMode::TUG_OF_WAR, "Tug of war", "", "none"}});
    auto* managerObject = engine::GameObject::Create("GameManager");
    managerObject->SetActive(false);
    managerObject->AddComponent<GameManager>()->SetCatalog(games);
    managerObject->SetActive(true);
    // The mode picked here is the sole entry of the catalog above.
    GameManager::Instance()->SelectGame(MiniGameMode::TUG_OF_WAR);

    auto* panelObject = engine::GameObject::Create("PanelWin");
    // Wired while inactive, so the first activation falls inside the timed loop with the texts,
    // button and cards already set.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<PanelWin>();
    panel->SetCoinRewardTxt(ChildWith<engine::Text>(panelObject, "Reward"));
    panel->SetCoinRewardX3Txt(ChildWith<engine::Text>(panelObject, "RewardX3"));
    panel->SetBtX3Reward(ChildWith<engine::Button>(panelObject, "X3"));
    auto* group = engine::GameObject::Create("UnlockSkinGroup", panelObject)->AddComponent<UnlockSkinGroup>();
    group->SetPurchaseSkin(Card(group->GetGameObject(), "Purchase"));
    group->SetUnlockSkin(Card(group->GetGameObject(), "Unlock"));

    // Hiding the panel is timed along with showing it. No frame is stepped in between, so only
    // work done during the SetActive calls counts. Nothing is reset either: coins and skin
    // progress carry over from one opening to the next.
    for (auto _ : state) {
        panelObject->SetActive(true);
        panelObject->SetActive(false);
    }
    benchmark::DoNotOptimize(DataManager::Instance()->CurrencyData()->Coin());
}
// The argument is the catalog size read through state.range(0). Results print in microseconds, so
// the 0.5 ms goal reads as 500.
BENCHMARK(BM_OpenWinPanel)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
