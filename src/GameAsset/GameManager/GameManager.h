// Holds the selected mini-game across scene loads, starts games from the home screen and
// counts wins and losses in the save store.
#pragma once

#include "GameAsset/SO/MiniGameInfo.h"
#include "MyLib/Util/Singleton.h"

#include <optional>
#include <string>

class MiniGameContainerSO;

class GameManager : public Singleton<GameManager> {
public:
    GameManager() { _dontDestroyOnload = true; }

    /// The selected game; null when none is selected.
    const MiniGameInfo* GetMiniGameInfo() const { return _miniGameInfo; }
    /// Set by the home screen's start-up and this class only.
    void SetMiniGameInfo(const MiniGameInfo* info) { _miniGameInfo = info; }

    const MiniGameInfo* SelectGame(MiniGameMode gameMode);
    const MiniGameInfo* SelectGameRandom(std::optional<MiniGameMode> excludeGameMode = std::nullopt);
    /// Selects the game and loads the mini-game scene in place of home.
    void StartGame(MiniGameMode gameMode);
    void StartGameRandom();
    void ResetGameInfo() { _miniGameInfo = nullptr; }
    /// The selected mode's name; "NONE" when nothing or a game without a mode is selected.
    std::string GetGameMode() const;
    /// The selected game's level; "0" when nothing or a game without a mode is selected.
    std::string GetGameLevel() const;

    /// The catalog the selection draws from (the data manager's, unless a test sets one).
    void SetCatalog(const MiniGameContainerSO* catalog) { _catalog = catalog; }
    const MiniGameContainerSO* Catalog() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadMiniGameScene();
    const MiniGameInfo* _miniGameInfo = nullptr;
    const MiniGameContainerSO* _catalog = nullptr;
};
