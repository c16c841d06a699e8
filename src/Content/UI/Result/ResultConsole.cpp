/*
 * Reports what a finished mini-game leaves behind and lets the console end one. DumpResults
 * gathers the scene, coins, skins, pending offers and win and lose counts, then takes the panels
 * from DumpPanels, which describes the win panel's two skin cards through DumpCard. The "results"
 * dump section and the `results` verb both call it, so they give the same JSON. Missing managers,
 * panels or cards turn into null, zero, false or empty values, which lets a dump work in a scene
 * without result panels.
 */
#include "Content/UI/Result/ResultConsole.h"

#include <cmath>
#include <iostream>
#include <string>

#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "GameAsset/UI/MiniGame/PanelLose/PanelLose.h"
#include "GameAsset/UI/MiniGame/PanelWin/PanelWin.h"
#include "GameAsset/UI/MiniGame/SkinInfoUI/SkinInfoUI.h"
#include "GameAsset/UI/MiniGame/UnlockSkinGroup/UnlockSkinGroup.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace content {
namespace {

// Takes null as not shown, so callers may pass a failed lookup straight in. Asking the hierarchy
// means that a card under a hidden panel counts as hidden too, whatever its own state.
bool IsShown(const engine::Component* component) {
    return component && component->GetGameObject()->ActiveInHierarchy();
}

// Gives null for a card that is out of sight or has no skin. Otherwise the keys depend on the kind
// of card: an unlock card has percent, caption and fill, the other kind has a price.
nlohmann::json DumpCard(const SkinInfoUI* card) {
    if (!IsShown(card) || !card->GetSkinInfo()) return nullptr;
    nlohmann::json json{{"skinId", card->GetSkinInfo()->Id()}, {"name", card->GetSkinInfo()->Name()}};
    if (card->IsUnlockCard()) {
        const engine::Text* percent = card->ProgressTxt();
        // A hidden label reads as empty, so text left in it is not reported as if it were on
        // screen.
        json["percent"] = IsShown(percent) ? percent->GetText() : "";
        json["caption"] = card->UnlockBtTxt() ? card->UnlockBtTxt()->GetText() : "";
        json["fill"] = card->FillProgress() ? card->FillProgress()->FillAmount() : 0.0f;
    } else {
        json["price"] = card->GetSkinInfo()->Price();
    }
    return json;
}

/// The scene's panel of type T, looked up quietly (the home scene has no result panels).
template <typename T>
T* Registered(const UIManager& ui) {
    // The first panel that casts to T wins. An entry whose Get() is null fails the cast and is
    // passed over.
    for (const auto& panel : ui.Panels()) {
        if (auto* typed = dynamic_cast<T*>(panel.Get())) return typed;
    }
    return nullptr;
}

nlohmann::json DumpPanels() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    nlohmann::json panels;
    PanelWin* win = Registered<PanelWin>(*ui);
    PanelLose* lose = Registered<PanelLose>(*ui);
    PanelUnlockSkin* unlock = Registered<PanelUnlockSkin>(*ui);
    panels["win"] = IsShown(win);
    panels["lose"] = IsShown(lose);
    panels["unlockSkin"] = IsShown(unlock);
    // A true IsShown also proves that win is not null. The claim flag and the cards are therefore
    // present only while the win panel is on screen.
    if (IsShown(win)) {
        panels["x3Claimed"] = win->IsX3Rewarded();
        if (auto* group = win->GetGameObject()->GetComponentInChildren<UnlockSkinGroup>(true)) {
            panels["purchaseCard"] = DumpCard(group->PurchaseSkin());
            panels["unlockCard"] = DumpCard(group->UnlockSkin());
        }
    }
    return panels;
}

}  // namespace

nlohmann::json DumpResults() {
    nlohmann::json json;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    json["scene"] = scene ? scene->Name() : "";
    DataManager* data = DataManager::Instance();
    json["coins"] = data && data->CurrencyData() ? data->CurrencyData()->Coin() : 0;
    nlohmann::json unlocked = nlohmann::json::array();
    if (const SkinInfoSO* skins = data ? data->SkinInfoSO() : nullptr) {
        for (const SkinInfo* skin : skins->GetAllSkin(true)) unlocked.push_back(skin->Id());
    }
    json["unlockedSkins"] = unlocked;
    // Whether the skin of the progressive offer is owned by now (unlocked by adverts or bought).
    const SkinInfoSO* catalog = data ? data->SkinInfoSO() : nullptr;
    const SkinInfo* offered = catalog ? catalog->GetSkin(UnlockSkinGroup::UnlockSkinId()) : nullptr;
    // The id is compared again so that any other skin the lookup may hand back reads as not owned.
    json["unlockSkinOwned"] =
        offered && offered->Id() == UnlockSkinGroup::UnlockSkinId() && offered->IsUnlocked();
    // The save keys serve as JSON names here, but the values come from the game's own accessors,
    // not from a read of the store.
    json[std::string(SaveKeys::PendingPurchaseSkinId)] = UnlockSkinGroup::PurchaseSkinId();
    json[std::string(SaveKeys::PendingUnlockSkinId)] = UnlockSkinGroup::UnlockSkinId();
    json[std::string(SaveKeys::PendingUnlockSkinProgress)] = Static::UnlockSkinProgress();
    nlohmann::json counts;
    // Counts come straight from the store, with 0 for a key never written. Modes without a win or
    // a loss are left out; three wins and no loss give {"win": 3, "lose": 0}.
    for (MiniGameMode mode : kAllMiniGameModes) {
        const int wins = engine::SaveStore::GetInt(SaveKeys::MiniGameWinCount(ToString(mode)), 0);
        const int losses = engine::SaveStore::GetInt(SaveKeys::MiniGameLoseCount(ToString(mode)), 0);
        if (wins || losses) counts[ToString(mode)] = {{"win", wins}, {"lose", losses}};
    }
    // A json value stays null until its first key is set, so with no games counted an empty object
    // is put in its place.
    json["counts"] = counts.is_null() ? nlohmann::json::object() : counts;
    json["panels"] = DumpPanels();
    return json;
}

void RegisterResultConsole() {
    // The flag turns later calls into no-ops, so the section and the verbs are registered once
    // however often this runs.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Console::AddDumpSection("results", DumpResults);
    engine::Console::Register("results", "results", [](const engine::Console::Args&) {
        std::cout << "results " << DumpResults().dump() << std::endl;
        return engine::CommandResult::Next();
    });
    engine::Console::Register("organic",
                              "organic on|off  (the install as the attribution service reports it)",
                              [](const engine::Console::Args& args) {
                                  if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
                                      return engine::CommandResult::Fail("usage: organic on|off");
                                  }
                                  // Only on and off get this far, so anything that is not "on"
                                  // means off.
                                  AdjustManager::SetIsUserOrganic(args[1] == "on");
                                  return engine::CommandResult::Next();
                              });
    // The checks run from the command to the game: usage, a running game, not yet over, not
    // paused. Each failure returns before the game is touched, and refusing a finished game keeps
    // this verb from ending it twice.
    engine::Console::Register("endgame", "endgame win|lose", [](const engine::Console::Args& args) {
        if (args.size() != 2 || (args[1] != "win" && args[1] != "lose")) {
            return engine::CommandResult::Fail("usage: endgame win|lose");
        }
        GamePlayManager* play = GamePlayManager::Instance();
        // Covers both a scene without a GamePlayManager and a manager without a controller; either
        // way the verb reports that no game is running.
        MiniGameController* game = play ? play->GameController() : nullptr;
        if (!game) return engine::CommandResult::Fail("endgame: no mini-game is running");
        if (game->IsGameOver())
            return engine::CommandResult::Fail("endgame: the running game is already over");
        // Paused, the result panel's delay never runs out: the game would be counted and never paid.
        if (game->GamePaused())
            return engine::CommandResult::Fail("endgame: the game is paused; resume it first");
        if (args[1] == "win") {
            game->GameWin();
        } else {
            game->GameLose();
        }
        return engine::CommandResult::Next();
    });
}

}  // namespace content
