/*
 * Reads and writes the saved skin progress, repairing a stored value that is not a finite float,
 * and turns names into underscore form.
 */
#include "Engine/Core/Log.h"
#include "GameAsset/Util/Static.h"

#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"
#include <cmath>

float Static::UnlockSkinProgress() {
    const std::string key(SaveKeys::PendingUnlockSkinProgress);
    const auto type = engine::SaveStore::TypeOf(key);
    // A key that was never written is the normal first-run case: it returns 0 without a warning or
    // a write.
    if (!type && !engine::SaveStore::HasKey(key)) return 0.0f;
    // A value stored under another type, even a whole number, becomes NaN here and so takes the
    // repair path below.
    const float progress =
        type == engine::SaveValueType::Float ? engine::SaveStore::GetFloat(key, 0.0f) : NAN;
    if (std::isfinite(progress)) return progress;
    // Anything else would stick: NaN never reaches the full mark, and a text is never a number.
    engine::Log::Warning("Save key '{}' held no number ({}); the skin progress is repaired to 0", key,
                         engine::SaveStore::GetStoredText(key).value_or("NULL"));
    engine::SaveStore::SetFloat(key, 0.0f);
    return 0.0f;
}

void Static::SetUnlockSkinProgress(float value) {
    engine::SaveStore::SetFloat(std::string(SaveKeys::PendingUnlockSkinProgress), value);
}

// Only the space character changes: "A  B" becomes "A__B", one underscore per space, while tabs
// stay.
std::string Static::ReplaceSpaceWithUnderscore(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ' ') c = '_';
    }
    return out;
}
