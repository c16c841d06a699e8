/*
 * Brings up the catalogs and then the player's records, and can rebuild the records later from the
 * save store. The player record keeps a raw pointer to the skin catalog for its default selection,
 * so the catalog has to be there first and outlive it.
 */
#include "GameAsset/Data/DataManager.h"

#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"
#include "MyLib/Util/EventManager.h"

void DataManager::OnAwake() {
    if (!_miniGameContainerSO) {
        try {
            _miniGameContainerSO = ::MiniGameContainerSO::Load();
        } catch (const engine::CatalogError& e) {
            // The home screen can still run; picking a game reports the missing catalog.
            engine::Log::Error("Mini-game catalog unusable: {}", e.what());
        }
    }
    if (!_skinInfoSO) _skinInfoSO = ::SkinInfoSO::Load();
    _skinInfoSO->ValidateSkins();

    _currencyData = std::make_unique<::CurrencyData>();
    _currencyData->TryLoadData();
    _playerData = std::make_unique<::PlayerData>(_skinInfoSO.get());
    _playerData->TryLoadData();
}

void DataManager::ReloadCustomData() {
    // Read before the old record is destroyed below; with no record yet, the previous balance
    // counts as 0.
    const int before = _currencyData ? _currencyData->Coin() : 0;
    _currencyData = std::make_unique<::CurrencyData>();
    _currencyData->TryLoadData();
    if (_skinInfoSO) {
        _playerData = std::make_unique<::PlayerData>(_skinInfoSO.get());
        _playerData->TryLoadData();
    }
    Global::EventManager::OnUpdateCoin.Raise(before, _currencyData->Coin());
}

void DataManager::SaveAllCustomData() {
    if (_currencyData) _currencyData->Save();
    if (_playerData) _playerData->Save();
}
