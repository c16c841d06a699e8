// The catalog of the six mini-games in display order, loaded from
// assets/MiniGameContainerSO.json and validated (one record per mode, known modes,
// every field present).
#pragma once

#include "GameAsset/SO/MiniGameInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MiniGameContainerSO {
public:
    explicit MiniGameContainerSO(std::vector<MiniGameInfo> infos) : _miniGamesInfo(std::move(infos)) {}

    const std::vector<MiniGameInfo>& MiniGamesInfo() const { return _miniGamesInfo; }
    /// The first record of the mode; the first record of all when the mode is missing.
    const MiniGameInfo* GetMiniGame(MiniGameMode gameMode) const;
    /// A uniformly drawn record; redrawn until its mode differs from the exclusion.
    const MiniGameInfo* GetRandomMiniGame(std::optional<MiniGameMode> excludeGameMode = std::nullopt) const;

    /// Loads and validates the catalog; throws engine::CatalogError naming file, entry, field.
    static std::shared_ptr<MiniGameContainerSO> Load(const std::string& relativePath = "MiniGameContainerSO.json");
    static std::shared_ptr<MiniGameContainerSO> Parse(const std::string& label, const std::string& text);

private:
    std::vector<MiniGameInfo> _miniGamesInfo;
};
