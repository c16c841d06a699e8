#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/PointerEventArea.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

namespace {

constexpr float kPixelsPerDegree = 3.0f;

/// The signed elevation of a position above its pivot's level, in degrees.
float Elevation(const glm::vec3& p) {
    return glm::degrees(std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z)));
}

glm::vec3 Rotate(const glm::vec3& v, float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis) * v;
}

}  // namespace

void PanelUniversal3rdPersonControl::OnClickJump() {
    Universal3rdPersonPlayerController::JumpEvent.Raise();
}

void PanelUniversal3rdPersonControl::SetRotateCameraTrigger(engine::PointerEventArea* trigger) {
    _rotateCameraTrigger = trigger;
}

void PanelUniversal3rdPersonControl::Start() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("PanelUniversal3rdPersonControl: no main camera; dragging does not orbit");
        return;
    }
    _mainCamera = &camera->GetTransform();
    MiniGameController* game = RunningGame::Of(this);
    PlayerBase* player = game ? game->Player() : nullptr;
    _cameraDistance = player ? glm::distance(_mainCamera->Position(), player->GetTransform().Position())
                             : glm::length(_mainCamera->LocalPosition());
}

void PanelUniversal3rdPersonControl::OnEnable() {
    if (engine::PointerEventArea* trigger = _rotateCameraTrigger.Get()) {
        trigger->OnDragging.Subscribe(this,
                                      [this](const engine::PointerEventData& data) { OnDragCamera(data); });
    }
}

void PanelUniversal3rdPersonControl::OnDisable() {
    if (engine::PointerEventArea* trigger = _rotateCameraTrigger.Get()) trigger->OnDragging.Unsubscribe(this);
}

void PanelUniversal3rdPersonControl::OnDragCamera(const engine::PointerEventData& data) {
    engine::Transform* camera = _mainCamera.Get();
    if (!camera) return;
    glm::vec3 p = camera->LocalPosition();
    const glm::vec3 f{p.x, 0.0f, p.z};

    if (data.Delta.y != 0.0f) {
        const glm::vec3 cross = glm::cross(f, p);
        // Straight above or level with the pivot there is no axis to tilt about.
        if (glm::dot(cross, cross) > 1e-12f) {
            const glm::vec3 axis = glm::normalize(cross);
            const float angle = data.Delta.y / -kPixelsPerDegree;
            // The limits are checked on the elevation the drag asks for, not on the angle
            // after the turn: a fast swipe can carry the camera past the top or under the
            // pivot in one event, where the angle to the old heading reads the wrong way.
            const float elevation = Elevation(p) + angle;
            if (elevation > _maxCameraAngle) {
                p = Rotate(glm::normalize(f), _maxCameraAngle, axis) * _cameraDistance;
            } else if (elevation < _minCameraAngle) {
                p = Rotate(glm::normalize(f), _minCameraAngle, axis) * _cameraDistance;
            } else {
                p = Rotate(p, angle, axis);
            }
        }
    }
    if (data.Delta.x != 0.0f) p = Rotate(p, data.Delta.x / kPixelsPerDegree, glm::vec3(0, 1, 0));

    camera->SetLocalPosition(p);
    MiniGameController* game = RunningGame::Of(this);
    PlayerBase* player = game ? game->Player() : nullptr;
    if (player) {
        camera->LookAt(player->GetTransform().Position());
    } else if (engine::Transform* parent = camera->Parent()) {
        camera->LookAt(parent->Position());
    }
}
