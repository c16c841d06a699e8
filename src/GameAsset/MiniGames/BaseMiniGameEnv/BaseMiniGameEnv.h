// The mini-game scene's environment: holds the camera that renders the scene's interface
// layer on top of whatever the running game's camera draws, so game code that places
// something on the interface (a marker over a player, an effect on a panel) has one camera
// to project with whichever game is running.
#pragma once

#include <cstdint>

#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "MyLib/Util/Singleton.h"

class BaseMiniGameEnv : public Singleton<BaseMiniGameEnv> {
public:
    /// The interface layer: the engine's low layer for UI, drawn only by the UI camera.
    static constexpr int kUILayer = 5;
    static constexpr uint32_t kUIMask = 1u << kUILayer;

    /// Editor field.
    void SetBaseUICamera(engine::Camera* camera) { _baseUICamera = camera; }
    /// The camera that renders the mini-game scene's interface; null when none was set.
    engine::Camera* BaseUICamera() const { return _baseUICamera.Get(); }

private:
    engine::Ref<engine::Camera> _baseUICamera;
};
