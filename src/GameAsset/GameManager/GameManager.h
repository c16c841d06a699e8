// Holds the selected mini-game across scene loads, starts games from the home screen and
// counts wins and losses in the save store.
#pragma once

#include "GameAsset/SO/MiniGameInfo.h"
#include "MyLib/Util/Singleton.h"

#include <memory>
#include <optional>
#include <string>

class MiniGameContainerSO;

class GameManager : public Singleton<GameManager> {
public:
    GameManager() { _dontDestroyOnload = true; }

    /// The selected game; null when none is selected. Valid until the selection changes.
    const MiniGameInfo* GetMiniGameInfo() const { return _miniGameInfo ? &*_miniGameInfo : nullptr; }
    /// Set by the home screen's start-up and this class only. The record is copied, so the
    /// selection outlives whatever catalog it came from (its counts live in the save store).
    void SetMiniGameInfo(const MiniGameInfo* info);

    const MiniGameInfo* SelectGame(MiniGameMode gameMode);
    const MiniGameInfo* SelectGameRandom(std::optional<MiniGameMode> excludeGameMode = std::nullopt);
    /// Selects the game and loads the mini-game scene in place of home; false (logged) when
    /// nothing could be selected or the load could not start.
    bool StartGame(MiniGameMode gameMode);
    void StartGameRandom();
    void ResetGameInfo() { _miniGameInfo.reset(); }
    /// The selected mode's name; "NONE" when nothing or a game without a mode is selected.
    std::string GetGameMode() const;
    /// The selected game's level; "0" when nothing or a game without a mode is selected.
    std::string GetGameLevel() const;

    /// The catalog the selection draws from (the data manager's, unless a test sets one).
    void SetCatalog(std::shared_ptr<const MiniGameContainerSO> catalog) { _catalog = std::move(catalog); }
    const MiniGameContainerSO* Catalog() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool LoadMiniGameScene();
    std::optional<MiniGameInfo> _miniGameInfo;
    std::shared_ptr<const MiniGameContainerSO> _catalog;
};
