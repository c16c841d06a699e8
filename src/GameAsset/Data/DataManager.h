// Owns the player's records (coins, chosen skin) and the game's catalogs for the whole run.
// Created in the launch scene and kept across scene loads; when it is created it validates
// the skin catalog and loads the records, so everything after it can read them.
#pragma once

#include "GameAsset/Data/CurrencyData.h"
#include "GameAsset/Data/PlayerData.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "MyLib/Util/Singleton.h"

#include <memory>

class DataManager : public Singleton<DataManager> {
public:
    DataManager() { _dontDestroyOnload = true; }

    /// The mini-game catalog; null when it could not be read (logged).
    ::MiniGameContainerSO* MiniGameContainerSO() const { return _miniGameContainerSO.get(); }
    ::SkinInfoSO* SkinInfoSO() const { return _skinInfoSO.get(); }
    ::CurrencyData* CurrencyData() const { return _currencyData.get(); }
    ::PlayerData* PlayerData() const { return _playerData.get(); }

    /// Editor field: the mini-game catalog. Left unset, it is read from assets/.
    void SetMiniGameContainerSO(std::shared_ptr<::MiniGameContainerSO> catalog) {
        _miniGameContainerSO = std::move(catalog);
    }
    /// Editor field: the skin catalog. Left unset, the catalog is read from assets/.
    void SetSkinInfoSO(std::shared_ptr<::SkinInfoSO> catalog) { _skinInfoSO = std::move(catalog); }

    /// Saves both records.
    void SaveAllCustomData();
    /// Builds both records again from the save store (fresh ones where it has none, as after
    /// the player deleted their data) and announces the coin balance that results.
    void ReloadCustomData();

protected:
    void OnAwake() override;

private:
    std::shared_ptr<::MiniGameContainerSO> _miniGameContainerSO;
    std::shared_ptr<::SkinInfoSO> _skinInfoSO;
    std::unique_ptr<::CurrencyData> _currencyData;
    std::unique_ptr<::PlayerData> _playerData;
};
