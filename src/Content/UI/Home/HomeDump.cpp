/*
 * Registers a console callback that reads the game's singletons each time it runs and returns what
 * it finds as JSON. Managers that do not exist give default values or leave a part out, so the
 * dump also works outside the home scene.
 */
#include "Content/UI/Home/HomeDump.h"

#include <nlohmann/json.hpp>

#include "Engine/Console/Console.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Home/HomeManager.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace content {

void RegisterProgressDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Console::AddDumpSection("progress", [] {
        nlohmann::json progress;
        DataManager* data = DataManager::Instance();
        // A 0 can mean an empty purse or that the data is not there yet.
        progress["coins"] = data && data->CurrencyData() ? data->CurrencyData()->Coin() : 0;
        progress["selectedSkin"] = data && data->PlayerData() ? data->PlayerData()->SelectedSkinID : 0;
        // An explicit object, because a default json value is null and would be dumped as such
        // without a catalog.
        nlohmann::json games = nlohmann::json::object();
        if (data && data->MiniGameContainerSO()) {
            for (const MiniGameInfo& info : data->MiniGameContainerSO()->MiniGamesInfo()) {
                games[ToString(info.GameMode())] = {{"win", info.WinCount()}, {"lose", info.LoseCount()}};
            }
        }
        progress["games"] = games;
        // The "home" key exists only while there is a HomeManager; without a list panel it reports
        // closed with 0 entries.
        if (HomeManager* home = HomeManager::Instance()) {
            nlohmann::json screen;
            CharacterAnimController* chicken = home->OnScreenPlayer();
            screen["chicken"] = chicken ? chicken->GetGameObject()->Name() : "";
            UIManager* ui = UIManager::Instance();
            PanelGameSelect* list = ui ? ui->Get<PanelGameSelect>() : nullptr;
            screen["gameListOpen"] = list && list->GetGameObject()->ActiveInHierarchy();
            screen["gameListEntries"] = list ? list->Items().size() : 0u;
            progress["home"] = screen;
        }
        return progress;
    });
}

}  // namespace content
