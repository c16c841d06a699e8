// Start-up: fixes the frame rate, applies the saved sound, music and haptic switches, and
// opens the loading scene. Lives in the launch scene, after the sound manager.
#pragma once

#include "Engine/Core/Component.h"

class LoadSceneManager;

class SettingInit : public engine::Component {
public:
    /// The loader on the persistent GlobalObject (set by the launch scene).
    void SetLoadSceneManager(LoadSceneManager* loader) { _loadSceneManager = loader; }

    static constexpr int kTargetFrameRate = 60;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<LoadSceneManager> _loadSceneManager;
};
