/*
 * Keeps a copy of the selected mini-game and makes it available to the scene loader's callers, the
 * analytics provider and the win and loss counters. Starting a game runs in two steps: a catalog
 * lookup fills the selection, then the mini-game scene is loaded. Win and loss events act on
 * whatever is selected when they arrive, and are ignored when nothing is.
 */
#include "GameAsset/GameManager/GameManager.h"

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "MyLib/Util/LoadSceneManager.h"

void GameManager::OnAwake() {
    // The services report the level and mode of whatever is being played.
    AnalyticsManager::SetGameInfoProvider(
        [](std::string& out) {
            // The instance is looked up on every call instead of being captured, so the callback
            // holds no pointer that could dangle. Without a game that has a mode, out keeps what
            // the caller put in it.
            if (GameManager* self = Instance(); self && self->_miniGameInfo && self->_miniGameInfo->HasMode())
                out = ToString(self->_miniGameInfo->GameMode());
        },
        [](std::string& out) {
            if (GameManager* self = Instance();
                self && self->_miniGameInfo && self->_miniGameInfo->HasMode()) {
                // format_to appends, so the old text has to be cleared first.
                out.clear();
                fmt::format_to(std::back_inserter(out), "{}", self->_miniGameInfo->Level());
            }
        });
}

void GameManager::OnDestroy() {
    // An instance that is not the current one leaves the provider alone, so its destruction cannot
    // cut off the one in use.
    if (Instance() == this) AnalyticsManager::SetGameInfoProvider(nullptr, nullptr);
}

void GameManager::OnEnable() {
    // The handlers capture this, and the same pointer is the key OnDisable uses to remove them.
    MiniGame::EventManager::OnGameWin.Subscribe(this, [this] {
        if (_miniGameInfo) _miniGameInfo->SetWinCount(_miniGameInfo->WinCount() + 1);
    });
    MiniGame::EventManager::OnGameLose.Subscribe(this, [this] {
        if (_miniGameInfo) _miniGameInfo->SetLoseCount(_miniGameInfo->LoseCount() + 1);
    });
}

void GameManager::OnDisable() {
    MiniGame::EventManager::OnGameWin.Unsubscribe(this);
    MiniGame::EventManager::OnGameLose.Unsubscribe(this);
}

void GameManager::SetMiniGameInfo(const MiniGameInfo* info) {
    if (info) {
        _miniGameInfo = *info;
    } else {
        _miniGameInfo.reset();
    }
}

const MiniGameContainerSO* GameManager::Catalog() const {
    // A catalog set on this object wins over the data manager's.
    if (_catalog) return _catalog.get();
    if (auto* data = DataManager::Instance()) return data->MiniGameContainerSO();
    return nullptr;
}

const MiniGameInfo* GameManager::SelectGame(MiniGameMode gameMode) {
    const MiniGameContainerSO* catalog = Catalog();
    if (!catalog) {
        engine::Log::Error("GameManager: no mini-game catalog is loaded; cannot select {}",
                           ToString(gameMode));
        return nullptr;
    }
    // If the lookup gives null, the previous selection is cleared too and null is returned, which
    // stops StartGame before it loads a scene. Otherwise the caller gets a pointer to the copy
    // held here, not to the catalog's entry.
    SetMiniGameInfo(catalog->GetMiniGame(gameMode));
    return GetMiniGameInfo();
}

const MiniGameInfo* GameManager::SelectGameRandom(std::optional<MiniGameMode> excludeGameMode) {
    const MiniGameContainerSO* catalog = Catalog();
    if (!catalog) {
        engine::Log::Error("GameManager: no mini-game catalog is loaded; cannot pick a game");
        return nullptr;
    }
    SetMiniGameInfo(catalog->GetRandomMiniGame(excludeGameMode));
    return GetMiniGameInfo();
}

bool GameManager::LoadMiniGameScene() {
    auto* global = GlobalObject::Instance();
    if (!global || !global->GetLoadSceneManager()) {
        engine::Log::Error("GameManager: no scene loader on GlobalObject; the mini-game scene cannot load");
        return false;
    }
    return global->GetLoadSceneManager()->LoadSceneAsync(SceneEnum::MINI_GAME, true,
                                                         engine::LoadSceneMode::Single) != nullptr;
}

bool GameManager::StartGame(MiniGameMode gameMode) {
    if (!SelectGame(gameMode)) return false;
    return LoadMiniGameScene();
}

void GameManager::StartGameRandom() {
    SelectGameRandom();
    LoadMiniGameScene();
}

std::string GameManager::GetGameMode() const {
    return _miniGameInfo && _miniGameInfo->HasMode() ? ToString(_miniGameInfo->GameMode()) : "NONE";
}

std::string GameManager::GetGameLevel() const {
    return _miniGameInfo && _miniGameInfo->HasMode() ? std::to_string(_miniGameInfo->Level()) : "0";
}
