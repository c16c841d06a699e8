/*
 * Fills one list entry from a game record and starts that game on a tap. SetupUI() has to run
 * first, because OnClickMe() reads the record it stored.
 */
#include "GameAsset/UI/Home/GameSelect/MiniGameUIItem.h"

#include <string>

#include "Engine/Core/Log.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/Util/GameServices.h"
#include "GameAsset/Util/Static.h"
#include "MyLib/Util/UIHelper.h"

void MiniGameUIItem::SetupUI(const MiniGameInfo* info) {
    // Stored before the null check, so a null record also drops the earlier one and a later tap
    // logs an error instead of starting the old game.
    _gameInfoSO = info;
    if (!info) {
        engine::Log::Error("MiniGameUIItem.SetupUI: no mini-game record given");
        return;
    }
    if (_previewProvider && _gamePreview.Get()) {
        if (std::optional<engine::Sprite> sprite = _previewProvider(*info)) _gamePreview->SetSprite(*sprite);
    }
    if (_gameNameTxt.Get()) _gameNameTxt->SetText(info->GameName());
    if (_winCountTxt.Get()) _winCountTxt->SetText(std::to_string(info->WinCount()));
    if (_loseCountTxt.Get()) _loseCountTxt->SetText(std::to_string(info->LoseCount()));
}

void MiniGameUIItem::OnClickMe() {
    UIHelper::SingleInteractUIWithEffect([this] {
        const MiniGameInfo* info = _gameInfoSO;
        if (!info) {
            engine::Log::Error("MiniGameUIItem.OnClickMe: the entry was never set up; nothing to start");
            return;
        }
        // Copied out so the advert's callback needs neither the entry nor the record, whenever it
        // runs.
        const MiniGameMode mode = info->GameMode();
        // The game starts only once the advert is over (or at once when none is shown).
        auto start = [mode] {
            if (GameManager* game = GameManager::Instance()) {
                game->StartGame(mode);
            } else {
                engine::Log::Error("MiniGameUIItem: no GameManager; {} cannot start", ToString(mode));
            }
        };
        GameServices::ShowInterstitial("Select_minigame", start);
        // Logged for the tap itself, whether or not a GameManager is there to start the game.
        GameServices::LogEvent("click_game_" + Static::ReplaceSpaceWithUnderscore(info->GameName()));
    });
}
