// The button-press guard: one guarded handler runs at a time (a handler that, inside itself,
// triggers another guarded one is refused), with the button click sound and a light haptic
// tick. A handler that throws is logged and the guard reopens.
#pragma once

#include <functional>

class UIHelper {
public:
    /// Runs callback unless another guarded callback is running; false when refused.
    static bool SingleInteractUI(const std::function<void()>& callback);
    /// The same, playing the button sound and haptic before the callback.
    static bool SingleInteractUIWithEffect(const std::function<void()>& callback);
    static void PlayButtonSFXAndHaptic();
    static bool CanInteractUI() { return _canInteractUI; }

private:
    static bool Guarded(const std::function<void()>& callback, bool withEffect);
    static inline bool _canInteractUI = true;
};
