// The player's chosen skin. A new or unreadable record selects the first skin the player
// owns in catalog order.
#pragma once

#include "GameAsset/Data/BaseData.h"

#include <string_view>

class SkinInfoSO;

class PlayerData : public BaseData<PlayerData> {
public:
    static constexpr std::string_view ClassName = "PlayerData";

    /// The catalog gives the default selection; without one the default is id 0.
    explicit PlayerData(const SkinInfoSO* catalog = nullptr) : _catalog(catalog) {}

    /// Id of the skin the player wears.
    int SelectedSkinID = 0;

protected:
    void Load() override;
    void WriteFields(nlohmann::json& record) const override;

private:
    const SkinInfoSO* _catalog;
};
