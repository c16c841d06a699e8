#include "GameAsset/Util/Static.h"

#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"

float Static::UnlockSkinProgress() {
    return engine::SaveStore::GetFloat(std::string(SaveKeys::PendingUnlockSkinProgress), 0.0f);
}

void Static::SetUnlockSkinProgress(float value) {
    engine::SaveStore::SetFloat(std::string(SaveKeys::PendingUnlockSkinProgress), value);
}

std::string Static::ReplaceSpaceWithUnderscore(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ' ') c = '_';
    }
    return out;
}
