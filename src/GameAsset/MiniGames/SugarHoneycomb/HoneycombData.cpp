/*
 * Reads and writes a shape's two flags straight through the save store, so the const setters
 * change saved state and never the object.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombData.h"

#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"

namespace MiniGame::SugarHoneycomb {

bool HoneycombData::IsUnlocked() const {
    // The price decides only while nothing is saved; a saved false wins even at price 0.
    return engine::SaveStore::GetBool(SaveKeys::HoneycombIsUnlocked(_id), _unlockPrice <= 0);
}

void HoneycombData::SetIsUnlocked(bool value) const {
    engine::SaveStore::SetBool(SaveKeys::HoneycombIsUnlocked(_id), value);
}

bool HoneycombData::IsCompleted() const {
    return engine::SaveStore::GetBool(SaveKeys::HoneycombIsCompleted(_id), false);
}

void HoneycombData::SetIsCompleted(bool value) const {
    engine::SaveStore::SetBool(SaveKeys::HoneycombIsCompleted(_id), value);
}

}  // namespace MiniGame::SugarHoneycomb
