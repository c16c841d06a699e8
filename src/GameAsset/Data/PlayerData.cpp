#include "GameAsset/Data/PlayerData.h"

#include "GameAsset/SO/SkinInfoSO.h"

void PlayerData::Load() {
    // The default comes first so that a missing or broken record is saved with it.
    if (_catalog) {
        auto owned = _catalog->GetAllSkin(true);
        if (!owned.empty()) SelectedSkinID = owned.front()->Id();
    }
    const nlohmann::json record = GetData();
    int32_t selected = SelectedSkinID;
    ReadInt(record, "SelectedSkinID", selected);
    SelectedSkinID = selected;
}

void PlayerData::WriteFields(nlohmann::json& record) const { record["SelectedSkinID"] = SelectedSkinID; }
