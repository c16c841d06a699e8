// The catalog of honeycomb shapes (assets/ShapeInfoSO.json), in display order: the
// selection panel offers them and the controller falls back on the first unlocked one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombData.h"

namespace MiniGame::SugarHoneycomb {

class ShapeInfoSO {
public:
    static constexpr const char* kFileName = "ShapeInfoSO.json";

    ShapeInfoSO() = default;
    explicit ShapeInfoSO(std::vector<HoneycombData> datas) : _datas(std::move(datas)) {}

    const std::vector<HoneycombData>& Datas() const { return _datas; }
    std::vector<HoneycombData>& EditDatas() { return _datas; }

    /// The first unlocked shape, else the first shape; null (logged) when the catalog is empty.
    const HoneycombData* GetRandomUnlockedData() const;
    /// The shape with this number; null when there is none.
    const HoneycombData* FindById(int id) const;

    /// Reads assets/<relativePath>; throws engine::CatalogError naming the file, entry and field.
    static std::shared_ptr<ShapeInfoSO> Load(const std::string& relativePath = kFileName);
    /// Parses text as if it were the named file (tests).
    static std::shared_ptr<ShapeInfoSO> Parse(const std::string& label, const std::string& text);

private:
    std::vector<HoneycombData> _datas;
};

}  // namespace MiniGame::SugarHoneycomb
