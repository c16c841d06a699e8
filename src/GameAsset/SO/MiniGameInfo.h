// One mini-game of the catalog: its mode, display name, preview picture and template,
// plus its persisted win and loss counts (which also give its level).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "GameAsset/SO/MiniGameMode.h"

class MiniGameInfo {
public:
    MiniGameInfo() = default;
    MiniGameInfo(MiniGameMode mode, std::string name, std::string previewSprite, std::string prefab)
        : _gameMode(mode),
          _gameName(std::move(name)),
          _gamePreviewSprite(std::move(previewSprite)),
          _gamePrefab(std::move(prefab)) {}

    /// A game outside the catalog (the controls test map) that has no mode of its own.
    /// Its results are never counted or saved and it is never logged as a mode.
    static MiniGameInfo WithoutMode(std::string name, std::string prefab);

    /// False for a game made WithoutMode; GameMode() then means nothing.
    bool HasMode() const { return _hasMode; }
    MiniGameMode GameMode() const { return _gameMode; }
    const std::string& GameName() const { return _gameName; }
    /// Name of the preview picture (an asset or a rendered preview).
    const std::string& GamePreviewSprite() const { return _gamePreviewSprite; }
    /// Name of the template whose root carries the mini-game's controller.
    const std::string& GamePrefab() const { return _gamePrefab; }
    /// The game's colour (linear RGBA in [0, 1]) on its card in the game list.
    const glm::vec4& PreviewColor() const { return _previewColor; }
    void SetPreviewColor(const glm::vec4& color) { _previewColor = color; }

    /// The saved counts; 0 and never written for a game without a mode.
    int WinCount() const;
    void SetWinCount(int value) const;
    int LoseCount() const;
    void SetLoseCount(int value) const;
    /// WinCount + LoseCount + 1.
    int Level() const { return WinCount() + LoseCount() + 1; }
    /// Coins for a won game: always 100.
    int GetReward() const { return 100; }

    static std::string WinCountKey(MiniGameMode mode);
    static std::string LoseCountKey(MiniGameMode mode);

private:
    MiniGameMode _gameMode = MiniGameMode::GREEN_LIGHT_RED_LIGHT;
    std::string _gameName;
    std::string _gamePreviewSprite;
    std::string _gamePrefab;
    glm::vec4 _previewColor{0.6f, 0.6f, 0.7f, 1.0f};
    bool _hasMode = true;
};
