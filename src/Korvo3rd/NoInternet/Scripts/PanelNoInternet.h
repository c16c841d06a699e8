// The connectivity gate: while the remote switch offline_play_on_off is on and the device
// is offline, it covers the screen, pauses the game (OnGatePause, which the game forwards
// to its pause hub), hides the medium rectangle and makes native adverts untappable.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

class PanelNoInternet : public engine::Component {
public:
    /// true when the gate goes up, false when it comes down.
    static inline engine::Event<bool> OnGatePause;

    bool IsShow() const { return _isShow; }
    void OnShow();
    void OnHide();
    /// The OK button: the platform's Wi-Fi settings.
    void OnClickOk();

protected:
    void Update() override;

private:
    bool _isShow = false;
    bool _isShowMREC = false;
};
