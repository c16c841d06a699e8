/*
 * Runs UI callbacks behind one shared flag: both entry points go through Guarded, which closes the
 * flag, plays the optional feedback, runs the callback and reopens the flag.
 */
#include "MyLib/Util/UIHelper.h"

#include "Engine/Core/Log.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/HapticManager.h"

#include <exception>

bool UIHelper::SingleInteractUI(const std::function<void()>& callback) { return Guarded(callback, false); }

bool UIHelper::SingleInteractUIWithEffect(const std::function<void()>& callback) { return Guarded(callback, true); }

void UIHelper::PlayButtonSFXAndHaptic() {
    SoundManager::PlayAudio.Raise(SoundType::Button);
    HapticManager::Vibrate(HapticManager::Preset::LightImpact);
}

bool UIHelper::Guarded(const std::function<void()>& callback, bool withEffect) {
    if (!_canInteractUI) return false;
    _canInteractUI = false;
    try {
        if (withEffect) PlayButtonSFXAndHaptic();
        if (callback) callback();
    } catch (const std::exception& e) {
        engine::Log::Error("UI handler failed: {}", e.what());
    } catch (...) {
        engine::Log::Error("UI handler failed with an unknown exception");
    }
    // Both catch blocks fall through to here, so a throwing callback still yields true: the result
    // means admitted, not succeeded.
    _canInteractUI = true;
    return true;
}
