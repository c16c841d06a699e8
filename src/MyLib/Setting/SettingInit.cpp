/*
 * Brings the app from launch to the loading scene. Awake sets the frame rate, then Start reads
 * three saved switches, passes on those that are off and asks the loader for the next scene.
 */
#include "MyLib/Setting/SettingInit.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "MyLib/MyLibSaveKeys.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/HapticManager.h"
#include "MyLib/Util/LoadSceneManager.h"

void SettingInit::Awake() { engine::Time::SetTargetFrameRate(kTargetFrameRate); }

void SettingInit::Start() {
    const bool sound = engine::SaveStore::GetBool(MyLibSaveKeys::Sound, true);
    const bool music = engine::SaveStore::GetBool(MyLibSaveKeys::Music, true);
    const bool haptic = engine::SaveStore::GetBool(MyLibSaveKeys::Haptic, true);
    // Everything starts switched on, so only a switch that is off needs applying.
    if (!sound) SoundManager::ToggleSFX.Raise(false);
    if (!music) SoundManager::ToggleMusic.Raise(false);
    if (!haptic) HapticManager::SetHaptic(false);
    // Comes last so that the saved switches are applied before the scene change is requested.
    // Without a loader the error is logged and no scene is requested.
    if (LoadSceneManager* loader = _loadSceneManager.Get()) {
        loader->LoadSceneAsync(SceneEnum::LOADING, engine::LoadSceneMode::Single);
    } else {
        engine::Log::Error("SettingInit: no scene loader is set; the loading scene cannot open");
    }
}
