// One glass panel of the bridge: weak (it shatters at the first touch, whoever lands on it)
// or safe (it holds, and once someone has stood on it the bots take it as proven). It shows
// its highlight material for the preview and the X-ray.
#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace MiniGame::Hopscotch {

class BridgeController;

class Glass : public engine::Component {
public:
    bool IsWeak() const { return _isWeak; }
    bool IsCorrect() const { return _isCorrect; }
    /// The highlight material is on (the preview or the X-ray).
    bool IsHighlighted() const { return _isHighlighted; }

    /// Decides the panel's part: a panel that holds is tagged "Walkable".
    void Setup(bool isWeak);
    /// Lights the panel for the scaled seconds.
    void ShowHighLight(float showTime);
    /// Lights the panel with no time limit, cancelling a pending timed switch-off.
    void ShowHighLight();
    void DisableHighLight();

    // Editor fields.
    void SetMaterials(std::shared_ptr<engine::Material> defaultMat,
                      std::shared_ptr<engine::Material> highLightMat);
    void SetBridge(BridgeController* bridge);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Apply(const std::shared_ptr<engine::Material>& material);

    std::shared_ptr<engine::Material> _defaultMat;
    std::shared_ptr<engine::Material> _highLightMat;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::Component> _bridge;  // the BridgeController
    engine::RoutineHandle _pendingDisable;
    bool _isWeak = false;
    bool _isCorrect = false;
    bool _isHighlighted = false;
};

}  // namespace MiniGame::Hopscotch
