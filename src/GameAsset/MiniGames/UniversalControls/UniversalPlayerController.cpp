/*
 * Supplies the steps a concrete controller builds its movement from. The controller first calls
 * FindCameraAndJoystick to fill the shared references, then reads SteeringInput and turns the skin
 * with TurnRenderToward. Jump events and landings meet in the recorded state, which changes
 * through the subclass's ChangeState. A missing camera or joystick is logged and left null, so
 * readers must test for it.
 */
#include "GameAsset/MiniGames/UniversalControls/UniversalPlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/Joystick.h"
#include "GameAsset/MiniGames/UniversalControls/DesktopSteering.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"

namespace {

constexpr float kRenderTurnRate = 10.0f;  // blend factor per second of the skin's turn

}  // namespace

void UniversalPlayerController::SetSmokeRunFX(engine::ParticleSystem* fx) {
    _smokeRunFX = fx;
}

void UniversalPlayerController::OnEnable() {
    // Both subscriptions are keyed by this, the same key OnDisable passes to remove them;
    // otherwise a disabled instance would go on jumping.
    _jumpEvent->Subscribe(this, [this] { Jump(); });
    _jumpCustomForceEvent->Subscribe(this, [this](float force) { Jump(force); });
}

void UniversalPlayerController::OnDisable() {
    _jumpEvent->Unsubscribe(this);
    _jumpCustomForceEvent->Unsubscribe(this);
}

void UniversalPlayerController::OnPlayerJump() {
    ChangeState(MiniGame::PlayerState::JUMPING);
}

void UniversalPlayerController::FindCameraAndJoystick(const char* controllerName, const char* panelName,
                                                      engine::Joystick* joystick) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        _mainCamera = &camera->GetTransform();
    } else {
        engine::Log::Warning("{} '{}': no main camera; steering follows the world axes", controllerName,
                             GetGameObject()->Name());
    }
    _joystick = joystick;
    if (!_joystick) {
        engine::Log::Warning("{} '{}': no joystick on {}; only the keyboard steers", controllerName,
                             GetGameObject()->Name(), panelName);
    }
}

glm::vec2 UniversalPlayerController::SteeringInput() const {
    return DesktopSteering::Combine(_joystick ? _joystick->Direction() : glm::vec2(0.0f));
}

void UniversalPlayerController::TurnRenderToward(engine::Transform& render, const glm::vec3& direction) {
    const glm::quat current = render.Rotation();
    glm::quat target = LookRotation(direction);
    // A quaternion and its negative are the same rotation. Flipping the sign when the dot product
    // is negative makes the blend take the shorter way round.
    if (glm::dot(current, target) < 0.0f) target = -target;
    // With a fixed step of 0.02 s, t is 0.2, so each step covers about a fifth of the remaining
    // turn and the skin eases in. The weighted sum is not unit length, hence the normalize.
    const float t = kRenderTurnRate * engine::Time::FixedDeltaTime();
    render.SetRotation(glm::normalize(current * (1.0f - t) + target * t));
}

bool UniversalPlayerController::IsGround(const engine::Collision& collision) {
    const engine::GameObject* object =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    return object && (object->CompareTag(TagHelper::GROUND) || object->CompareTag(TagHelper::WALKABLE));
}

void UniversalPlayerController::ShowSkin(CharacterState look) {
    if (_anim) _anim->ChangeCharacterState(look);
}

void UniversalPlayerController::ShowDust(bool on) {
    if (engine::ParticleSystem* fx = _smokeRunFX.Get()) on ? fx->Play() : fx->Stop();
}
