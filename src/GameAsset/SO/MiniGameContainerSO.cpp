/*
 * Turns the mini-game catalog into MiniGameInfo records and answers lookups on them. Load and
 * Parse differ only in where the text comes from: both hand a CatalogReader to FromReader, which
 * checks the entries in order and throws at the first bad one. The text from ToString ties the
 * parts together, since it is matched against the catalog's _gameMode and goes into the save keys
 * of the win and loss counts. Those counts live in the save store and not in the record, so copies
 * of a record share them.
 */
#include "GameAsset/SO/MiniGameContainerSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>

#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"

// This text is both the spelling the catalog must use and a part of the save keys. Changing a
// string makes catalog entries with the old spelling fail and leaves saved counts behind under the
// old key.
const char* ToString(MiniGameMode mode) {
    switch (mode) {
        case MiniGameMode::GREEN_LIGHT_RED_LIGHT:
            return "GREEN_LIGHT_RED_LIGHT";
        case MiniGameMode::HOPSCOTCH:
            return "HOPSCOTCH";
        case MiniGameMode::TUG_OF_WAR:
            return "TUG_OF_WAR";
        case MiniGameMode::BREAKING_ICE:
            return "BREAKING_ICE";
        case MiniGameMode::THE_FLOOR_IS_LAVA:
            return "THE_FLOOR_IS_LAVA";
        case MiniGameMode::SUGAR_HONEYCOMB:
            return "SUGAR_HONEYCOMB";
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so a
    // compiler can warn when a new mode lacks a case.
    return "UNKNOWN";
}

// The match is exact, case included: "HOPSCOTCH" gives the mode, "Hopscotch" gives nullopt.
// "UNKNOWN" gives nullopt too, because only the listed modes are tried.
std::optional<MiniGameMode> MiniGameModeFromString(std::string_view name) {
    for (MiniGameMode mode : kAllMiniGameModes) {
        if (name == ToString(mode)) return mode;
    }
    return std::nullopt;
}

std::string MiniGameInfo::WinCountKey(MiniGameMode mode) {
    return SaveKeys::MiniGameWinCount(ToString(mode));
}
std::string MiniGameInfo::LoseCountKey(MiniGameMode mode) {
    return SaveKeys::MiniGameLoseCount(ToString(mode));
}

MiniGameInfo MiniGameInfo::WithoutMode(std::string name, std::string prefab) {
    // The constructor needs some mode, so the first one is passed as a filler. Clearing _hasMode
    // is what keeps this record's counts away from that mode's saves.
    MiniGameInfo info(MiniGameMode::GREEN_LIGHT_RED_LIGHT, std::move(name), "", std::move(prefab));
    info._hasMode = false;
    return info;
}

namespace {
// The counts are read on every advert's revenue event (its level): the keys are made once.
const std::string& CountKey(MiniGameMode mode, bool win) {
    // Runs once, on the first call. The row is the mode's number and the column is 0 for losses
    // and 1 for wins, so a HOPSCOTCH win reads keys[1][1].
    static const auto keys = [] {
        std::array<std::array<std::string, 2>, kAllMiniGameModes.size()> made;
        for (MiniGameMode m : kAllMiniGameModes) {
            made[static_cast<size_t>(m)] = {MiniGameInfo::LoseCountKey(m), MiniGameInfo::WinCountKey(m)};
        }
        return made;
    }();
    // A negative mode turns into a huge size_t, so the one upper bound check below catches it as
    // well.
    const auto index = static_cast<size_t>(mode);
    if (index < keys.size()) return keys[index][win ? 1 : 0];
    // A mode outside the table: its key is made each time, as it always was.
    static std::string other;
    // One string serves all modes outside the table, so the returned reference keeps its text only
    // until the next such call.
    other = win ? MiniGameInfo::WinCountKey(mode) : MiniGameInfo::LoseCountKey(mode);
    return other;
}
}  // namespace

int MiniGameInfo::WinCount() const {
    return _hasMode ? engine::SaveStore::GetInt(CountKey(_gameMode, true), 0) : 0;
}
void MiniGameInfo::SetWinCount(int value) const {
    if (_hasMode) engine::SaveStore::SetInt(CountKey(_gameMode, true), value);
}
int MiniGameInfo::LoseCount() const {
    return _hasMode ? engine::SaveStore::GetInt(CountKey(_gameMode, false), 0) : 0;
}
void MiniGameInfo::SetLoseCount(int value) const {
    if (_hasMode) engine::SaveStore::SetInt(CountKey(_gameMode, false), value);
}

// The pointer leads into the container's own vector and is valid only while the container lives.
const MiniGameInfo* MiniGameContainerSO::GetMiniGame(MiniGameMode gameMode) const {
    if (_miniGamesInfo.empty()) {
        engine::Log::Error("The mini-game catalog is empty");
        return nullptr;
    }
    for (const auto& info : _miniGamesInfo) {
        if (info.GameMode() == gameMode) return &info;
    }
    return &_miniGamesInfo.front();
}

const MiniGameInfo* MiniGameContainerSO::GetRandomMiniGame(
    std::optional<MiniGameMode> excludeGameMode) const {
    if (_miniGamesInfo.empty()) {
        engine::Log::Error("The mini-game catalog is empty");
        return nullptr;
    }
    // Without an exclusion the test holds for any record, so in a non-empty catalog anyOther can
    // be false only when excludeGameMode has a value. The error branch relies on that when it
    // dereferences it.
    const bool anyOther = std::any_of(
        _miniGamesInfo.begin(), _miniGamesInfo.end(),
        [&](const MiniGameInfo& info) { return !excludeGameMode || info.GameMode() != *excludeGameMode; });
    // Redrawing forever when every record has the excluded mode would hang the game.
    if (!anyOther) {
        engine::Log::Error("The mini-game catalog has no mode other than {}", ToString(*excludeGameMode));
        return &_miniGamesInfo.front();
    }
    const int count = static_cast<int>(_miniGamesInfo.size());
    // Drawing again keeps the allowed records equally likely. With six modes and one excluded, a
    // draw is rejected 1 time in 6 and each of the other five ends up with a chance of 1 in 5.
    while (true) {
        const MiniGameInfo& drawn = _miniGamesInfo[static_cast<size_t>(engine::Random::Range(0, count))];
        if (!excludeGameMode || drawn.GameMode() != *excludeGameMode) return &drawn;
    }
}

namespace {

/// "#RRGGBB" as a colour; nullopt when the text is not that.
std::optional<glm::vec4> ParseHexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    glm::vec4 color{1.0f};
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // Takes the two digits of channel i. For "#4DC75C" and i = 0 that is "4D": 4 * 16 + 13 =
        // 77, stored as 77 / 255, about 0.302. Alpha is not part of the text and stays 1.
        for (char c : text.substr(1 + 2 * i, 2)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                          : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        color[i] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

std::shared_ptr<MiniGameContainerSO> FromReader(const engine::CatalogReader& reader) {
    std::vector<MiniGameInfo> infos;
    std::set<MiniGameMode> seen;
    for (const auto& entry : reader.Root().Array("_miniGamesInfo")) {
        const std::string modeName = entry.String("_gameMode");
        auto mode = MiniGameModeFromString(modeName);
        // Fail has to throw, because the code below dereferences mode without another check.
        if (!mode) entry.Fail("_gameMode", fmt::format("unknown mode '{}'", modeName));
        const auto named = entry.Named(modeName);
        if (!seen.insert(*mode).second) named.Fail("_gameMode", "a second record of this mode");
        // Read in catalog order, so the first missing field is the one reported.
        std::string name = named.String("_gameName");
        std::string preview = named.String("_gamePreviewSprite");
        std::string prefab = named.String("_gamePrefab");
        const std::string colorText = named.String("_previewColor");
        const std::optional<glm::vec4> color = ParseHexColor(colorText);
        if (!color)
            named.Fail("_previewColor", fmt::format("'{}' is not a colour like \"#4DC75C\"", colorText));
        infos.emplace_back(*mode, std::move(name), std::move(preview), std::move(prefab));
        infos.back().SetPreviewColor(*color);
        // The strings were moved into the record, so the checks read them back from there. An
        // empty preview sprite is accepted.
        if (infos.back().GameName().empty()) named.Fail("_gameName", "must not be empty");
        if (infos.back().GamePrefab().empty()) named.Fail("_gamePrefab", "must not be empty");
    }
    // An empty array passes the loop without an error, so it is rejected here.
    if (infos.empty())
        throw engine::CatalogError(reader.File() + ": field '_miniGamesInfo': the catalog is empty");
    return std::make_shared<MiniGameContainerSO>(std::move(infos));
}
}  // namespace

std::shared_ptr<MiniGameContainerSO> MiniGameContainerSO::Load(const std::string& relativePath) {
    return FromReader(engine::CatalogReader(relativePath));
}

std::shared_ptr<MiniGameContainerSO> MiniGameContainerSO::Parse(const std::string& label,
                                                                const std::string& text) {
    return FromReader(engine::CatalogReader(label, text));
}
