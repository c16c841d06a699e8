// The connectivity gate: while the remote switch offline_play_on_off is on and the device
// is offline, it covers the screen, pauses the game (OnGatePause, which the game forwards
// to its pause hub), hides the medium rectangle and makes native adverts untappable.
// The watching component stays active; what it shows is its content, a panel of its own.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

/// The covering panel itself, so the panel list shows the gate while it is up.
class PanelNoInternetContent : public UIPanelBase {};

class PanelNoInternet : public engine::Component {
public:
    /// true when the gate goes up, false when it comes down.
    static inline engine::Event<bool> OnGatePause;

    /// Editor fields: the covering panel and its OK button (either may be missing).
    void Configure(engine::GameObject* content, engine::Button* btnOk);

    bool IsShow() const { return _isShow; }
    /// A gate of this run is up (what it covers must stay untappable).
    static bool IsGateUp();
    /// The medium rectangle was on screen when the gate rose (it comes back with the network).
    bool WasMrecShowing() const { return _isShowMREC; }
    void OnShow();
    void OnHide();
    /// The OK button: the platform's Wi-Fi settings.
    void OnClickOk();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Button> _btnOk;
    bool _isShow = false;
    bool _isShowMREC = false;
};
