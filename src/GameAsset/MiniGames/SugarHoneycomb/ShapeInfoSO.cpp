/*
 * Builds the shape catalog from JSON and answers lookups in it by linear search. Load and Parse
 * differ only in where the text comes from; both go through FromReader, so the same checks apply
 * to each. Lookups return pointers into the catalog's own vector, which hold only while that
 * vector is not changed or destroyed.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/ShapeInfoSO.h"

#include <fmt/format.h>

#include <set>

#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"

namespace MiniGame::SugarHoneycomb {

// Nothing is drawn at random: catalog order decides, so the same saved unlocks give the same
// shape.
const HoneycombData* ShapeInfoSO::GetRandomUnlockedData() const {
    if (_datas.empty()) {
        engine::Log::Error("ShapeInfoSO: the shape catalog is empty; there is no candy to play");
        return nullptr;
    }
    for (const HoneycombData& data : _datas) {
        if (data.IsUnlocked()) return &data;
    }
    // With every shape locked, the first is still returned, so a non-empty catalog never yields
    // null.
    return &_datas.front();
}

const HoneycombData* ShapeInfoSO::FindById(int id) const {
    for (const HoneycombData& data : _datas) {
        if (data.Id() == id) return &data;
    }
    return nullptr;
}

namespace {

std::shared_ptr<ShapeInfoSO> FromReader(const engine::CatalogReader& reader) {
    std::vector<HoneycombData> datas;
    std::set<int> seen;
    for (const auto& entry : reader.Root().Array("_datas")) {
        const int id = entry.Int("_id");
        // The number is read first because it labels the entry in errors about its other fields.
        const auto named = entry.Named(fmt::format("id {}", id));
        // Two shapes with one number would share their saved unlock.
        if (!seen.insert(id).second) named.Fail("_id", "a second shape with this number");
        std::string prefab = named.String("_honeycombPrefab");
        if (prefab.empty()) named.Fail("_honeycombPrefab", "must not be empty");
        const int price = named.Int("_unlockPrice");
        // The picture and the reward are optional; number, template name and price have no default
        // here.
        std::string preview = named.String("_previewSpr", "");
        const int reward = named.Int("_completeCoinReward", HoneycombData::kDefaultCompleteCoinReward);
        datas.emplace_back(id, std::move(prefab), price, std::move(preview), reward);
    }
    if (datas.empty()) throw engine::CatalogError(reader.File() + ": field '_datas': the catalog is empty");
    return std::make_shared<ShapeInfoSO>(std::move(datas));
}

}  // namespace

std::shared_ptr<ShapeInfoSO> ShapeInfoSO::Load(const std::string& relativePath) {
    return FromReader(engine::CatalogReader(relativePath));
}

std::shared_ptr<ShapeInfoSO> ShapeInfoSO::Parse(const std::string& label, const std::string& text) {
    return FromReader(engine::CatalogReader(label, text));
}

}  // namespace MiniGame::SugarHoneycomb
