/*
 * Moves one cube through shaking, falling and rising, driven by flags that Update tests in that
 * order. Warning, Drop and Revert set the flags and switch the component on; Update then moves the
 * cube each frame. Reaching rest disables the component and OnDisable clears the flags, so being
 * disabled is what marks a cube as resting.
 */
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::BreakingIce {

void IceCube::Awake() {
    // The rest position is taken once here; the shake and the rise both measure from it.
    _defaultPos = GetTransform().Position();
}

void IceCube::Warning() {
    _enableShake = true;
    SetEnabled(true);
    GetGameObject()->SetTag(std::string(TagHelper::WARNING));
}

void IceCube::Drop(const std::string& restrictZonePrefab) {
    GetGameObject()->SetLayer(LayerMaskHelper::LayerIndex(LayerMaskEnum::NON_WALKABLE));
    _rotateEuler = MiniGame::RandomOnUnitSphere();
    _enableShake = false;
    _enableDrop = true;
    // A drop ordered without a warning still has to run each frame.
    SetEnabled(true);
    if (!_restrictZone.Get()) {
        auto* map = GetGameObject()->GetComponentInParent<MapController>();
        engine::GameObject* parent = map ? map->GetGameObject() : GetGameObject()->Parent();
        engine::GameObject* zone = engine::Templates::Instantiate(restrictZonePrefab, parent);
        if (!zone) {
            engine::Log::Error("IceCube '{}': the restrict zone template '{}' could not be instantiated",
                               GetGameObject()->Name(), restrictZonePrefab);
        } else {
            // The zone is parented outside the cube, so it stays at the hole while the cube falls;
            // later drops reuse it.
            zone->GetTransform().SetPosition(GetTransform().Position());
            zone->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            _restrictZone = zone;
        }
    }
    if (engine::GameObject* zone = _restrictZone.Get()) zone->SetActive(true);
}

void IceCube::Revert(float timeRevert) {
    // Depth is measured when the rise is ordered: a cube 15 units down with 2 s to rise gets 7.5
    // units per second.
    const float y = GetTransform().Position().y;
    _revertTime = timeRevert;
    _revertTimeCount = 0.0f;
    _prevRotate = GetTransform().Rotation();
    // A zero rise time has no speed: the cube rises in its next frame.
    _revertSpeed = timeRevert > 0.0f ? std::abs(_defaultPos.y - y) / timeRevert : 1e6f;
    _enableRevert = true;
    SetEnabled(true);
}

void IceCube::Update() {
    engine::Transform& transform = GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (_enableShake) {
        const glm::vec2 offset = MiniGame::RandomInsideUnitCircle() * kShakeAmplitude;
        // Each offset starts from rest, not from the last frame, so the shake cannot drift away.
        transform.SetPosition(_defaultPos + glm::vec3(offset.x, 0.0f, offset.y));
    } else if (_enableDrop) {
        transform.Translate({0.0f, -kDropSpeed * dt, 0.0f});
        transform.SetRotation(glm::angleAxis(glm::radians(kDropSpin * dt), _rotateEuler) *
                              transform.Rotation());
        // From height 0 at 10 units per second the fall takes about 1.5 s; the cube then waits
        // there, still enabled and so not resting, until a rise is ordered.
        if (transform.Position().y <= kDropBottom) _enableDrop = false;
    } else if (_enableRevert) {
        _revertTimeCount += dt;
        transform.Translate({0.0f, _revertSpeed * dt, 0.0f});
        // A cube that went on falling after the order rises for longer than the time it was
        // given: the blend stops at its end instead of turning past rest.
        const float t = _revertTime > 0.0f ? std::clamp(_revertTimeCount / _revertTime, 0.0f, 1.0f) : 1.0f;
        transform.SetRotation(glm::slerp(_prevRotate, _targetRotate, t));
        if (transform.Position().y >= _defaultPos.y) {
            // The last step may overshoot, so the exact rest place and rotation are set before the
            // component goes off.
            transform.SetPosition(_defaultPos);
            transform.SetRotation(_targetRotate);
            SetEnabled(false);
            // The layer returns to ground and the zone closes only now, so the place stays a hole
            // during the whole rise.
            GetGameObject()->SetLayer(LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND));
            if (engine::GameObject* zone = _restrictZone.Get()) zone->SetActive(false);
        }
    }
}

void IceCube::OnDisable() {
    _enableShake = false;
    _enableDrop = false;
    _enableRevert = false;
    GetGameObject()->SetTag(std::string(TagHelper::WALKABLE));
}

}  // namespace MiniGame::BreakingIce
