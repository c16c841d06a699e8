/*
 * Keeps one switch's state in step with its drawing, its saved value and the system it controls.
 * Start loads the state and draws it without animation; each press flips it and hands the new
 * value on.
 */
#include "MyLib/Setting/ToggleSoundHapticBase.h"

#include "Engine/Save/SaveStore.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/HapticManager.h"

void ToggleSoundHapticBase::Start() {
    // A type without a key stays at its default, on.
    if (const char* key = SaveKey(_type)) _isOn = engine::SaveStore::GetBool(key, true);
    UpdateUI(false);
}

void ToggleSoundHapticBase::ClickMe() {
    _isOn = !_isOn;
    UpdateUI(true);
    if (const char* key = SaveKey(_type)) engine::SaveStore::SetBool(key, _isOn);
    switch (_type) {
        case TypeToogle::TooggleMusic: SoundManager::ToggleMusic.Raise(_isOn); break;
        case TypeToogle::ToogleSound: SoundManager::ToggleSFX.Raise(_isOn); break;
        case TypeToogle::ToogleHapic: HapticManager::SetHaptic(_isOn); break;
        case TypeToogle::ToogleMasterSound: break;
    }
    // After applying: switching haptics off gives no tick, switching sound off no click.
    HapticManager::Vibrate(HapticManager::Preset::LightImpact);
    SoundManager::PlayAudio.Raise(SoundType::Button);
}
