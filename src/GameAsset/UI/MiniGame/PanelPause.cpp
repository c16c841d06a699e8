/*
 * Ties the game's pause to the panel's visibility: enabling raises OnGamePause with true,
 * disabling raises it with false. Home logs an event, shows an interstitial and then loads the
 * home scene from the callback. _isLeaving is set on the first tap and cleared only when no load
 * could be started.
 */
#include "GameAsset/UI/MiniGame/PanelPause.h"

#include "Engine/Core/Log.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Util/GameServices.h"
#include "GameAsset/Util/Static.h"
#include "MyLib/Util/LoadSceneManager.h"
#include "MyLib/Util/UIHelper.h"

// A game named "Tug War" gives "game_Tug_War_home".
std::string PanelPause::HomeEventName(const std::string& gameName) {
    return "game_" + Static::ReplaceSpaceWithUnderscore(gameName) + "_home";
}

void PanelPause::OnEnable() {
    MiniGame::EventManager::OnGamePause.Raise(this, true);
}

void PanelPause::OnDisable() {
    MiniGame::EventManager::OnGamePause.Raise(this, false);
}

void PanelPause::OnClickHome() {
    if (_isLeaving) return;
    UIHelper::SingleInteractUIWithEffect([this] {
        _isLeaving = true;
        const GameManager* game = GameManager::Instance();
        const MiniGameInfo* info = game ? game->GetMiniGameInfo() : nullptr;
        // Only the analytics event needs the game's name; without a selected game the player still
        // goes home.
        if (info) {
            GameServices::LogEvent(HomeEventName(info->GameName()));
        } else {
            engine::Log::Warning("PanelPause: no mini-game is selected; the home event is not logged");
        }
        // LoadHome touches _isLeaving, so the callback goes through a Ref and does nothing once
        // the panel is gone.
        engine::Ref<PanelPause> self = this;
        auto loadHome = [self] {
            if (PanelPause* panel = self.Get()) panel->LoadHome();
        };
        GameServices::ShowInterstitial(kBackHomePlacement, loadHome);
    });
}

void PanelPause::LoadHome() {
    GlobalObject* global = GlobalObject::Instance();
    LoadSceneManager* loader = global ? global->GetLoadSceneManager() : nullptr;
    if (!loader) {
        engine::Log::Error("PanelPause: GlobalObject has no scene loader; HOME cannot be loaded");
    } else if (loader->LoadSceneAsync(SceneEnum::HOME, true, engine::LoadSceneMode::Single)) {
        // _isLeaving stays true while the scene loads, which keeps the button dead until then.
        return;
    }
    // Nothing is loading: the home button works again.
    _isLeaving = false;
}
