// The glass-bridge controls: the tap-to-start overlay that sets the bridge up, the left and
// right jump buttons (shown while the player stands waiting for the next jump), and the free
// X-ray that lights the whole safe path, once a game. Desktop keys do the same: space or
// Enter starts, left/A and right/D jump, X is the X-ray.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace MiniGame::Hopscotch {

class PanelControl : public UIPanelBase {
public:
    // Editor fields.
    void SetContent(engine::GameObject* content) { _content = content; }
    void SetBtXRay(engine::Button* button) { _btXRay = button; }
    void SetTapToStart(engine::GameObject* overlay) { _tapToStart = overlay; }
    /// The "remember the path" hint shown during the preview.
    void SetPreviewHint(engine::GameObject* hint) { _previewHint = hint; }

    /// Overlay handler: sets the bridge up and hides the overlay.
    void TapToStart();
    /// Button handlers.
    void OnClickJumpLeft();
    void OnClickJumpRight();
    void OnClickXRay();

    /// The tap-to-start overlay is up.
    bool WaitingForTap() const;
    /// The jump buttons are up.
    bool ContentShown() const;
    /// The X-ray button can be pressed now.
    bool XRayAvailable() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnJump(bool left);
    void ShowContent(bool show);
    void SetXRayInteractable(bool interactable);

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Button> _btXRay;
    engine::Ref<engine::GameObject> _tapToStart;
    engine::Ref<engine::GameObject> _previewHint;
    bool _started = false;
    bool _xRayUsed = false;
};

}  // namespace MiniGame::Hopscotch
