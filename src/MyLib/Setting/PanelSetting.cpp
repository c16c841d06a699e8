#include "MyLib/Setting/PanelSetting.h"

#include "Engine/Core/Transform.h"

void PanelSetting::Show(Callback callback) {
    // Opened from any screen of its scene, it comes up over all of them, whatever order
    // the scene built its panels in.
    GetTransform().SetAsLastSibling();
    UIPanelBase::Show(std::move(callback));
}

void PanelSetting::OnEnable() {
    OnSetting.Raise();
}

void PanelSetting::OnDisable() {
    OffSetting.Raise();
}
