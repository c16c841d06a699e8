/*
 * Combines the build switch, the run's request flag and one saved setting; with FEATHER_DEV_TOOLS
 * defined, SetEnabled(false) has no effect.
 */
#include "GameAsset/Other/DevTools.h"

#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"

bool DevTools::Enabled() {
#ifdef FEATHER_DEV_TOOLS
    return true;
#else
    return _requested;
#endif
}

bool DevTools::ShowFrameCounter() {
    return Enabled() || engine::SaveStore::GetBool(SaveKeys::ShowFrameCounter, false);
}

void DevTools::SetShowFrameCounter(bool show) {
    engine::SaveStore::SetBool(SaveKeys::ShowFrameCounter, show);
}
