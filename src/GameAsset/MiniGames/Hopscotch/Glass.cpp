/*
 * Holds one panel's state and reacts to being lit and being landed on. Setup fixes whether it is
 * weak, the highlight methods swap its material and share one pending switch-off, and a collision
 * either marks it proven or breaks it.
 */
#include "GameAsset/MiniGames/Hopscotch/Glass.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "GameAsset/MiniGames/Hopscotch/BridgeController.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::Hopscotch {

void Glass::Awake() {
    _renderer = GetGameObject()->GetComponentInChildren<engine::MeshRenderer>();
    if (!_bridge) SetBridge(GetGameObject()->GetComponentInParent<BridgeController>());
}

void Glass::SetBridge(BridgeController* bridge) {
    // Assigned here because converting to the Component base needs the full BridgeController
    // class, which the header only declares.
    _bridge = bridge;
}

void Glass::SetMaterials(std::shared_ptr<engine::Material> defaultMat,
                         std::shared_ptr<engine::Material> highLightMat) {
    _defaultMat = std::move(defaultMat);
    _highLightMat = std::move(highLightMat);
}

void Glass::Setup(bool isWeak) {
    _isWeak = isWeak;
    if (!isWeak) GetGameObject()->SetTag(std::string(TagHelper::WALKABLE));
}

void Glass::ShowHighLight(float showTime) {
    // Drops the switch-off of an earlier timed light, which would otherwise cut this one short.
    StopCoroutine(_pendingDisable);
    Apply(_highLightMat);
    _isHighlighted = true;
    _pendingDisable = Invoke([this] { DisableHighLight(); }, showTime);
}

void Glass::ShowHighLight() {
    // The X-ray has no time limit: the preview's pending switch-off must not turn it off.
    StopCoroutine(_pendingDisable);
    Apply(_highLightMat);
    _isHighlighted = true;
}

void Glass::DisableHighLight() {
    StopCoroutine(_pendingDisable);
    Apply(_defaultMat);
    _isHighlighted = false;
}

void Glass::Apply(const std::shared_ptr<engine::Material>& material) {
    engine::MeshRenderer* renderer = _renderer.Get();
    // A missing renderer or material leaves the look as it is, while the callers still update
    // _isHighlighted.
    if (renderer && material) renderer->SetMaterial(material);
}

void Glass::OnCollisionEnter(const engine::Collision&) {
    if (!_isWeak) {
        // Bots and the auto player read this as proof that the panel holds.
        _isCorrect = true;
        return;
    }
    const glm::vec3 at = GetTransform().Position();
    // Being inactive is the whole record of a shattered panel: BotBehavior and HopscotchAutoPlayer
    // both test ActiveSelf.
    GetGameObject()->SetActive(false);
    // The cast holds because SetBridge, the only writer of _bridge, accepts nothing but a
    // BridgeController.
    if (auto* bridge = static_cast<BridgeController*>(_bridge.Get())) bridge->ShowGlassBreakFX(at);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Hopscotch_Glass_Broke);
}

}  // namespace MiniGame::Hopscotch
