#include "Content/MiniGames/TheFloorIsLava/FollowCamera.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace content::lava {

void FollowCamera::Start() {
    if (engine::Transform* target = _target.Get()) GetTransform().SetPosition(target->Position() + _offset);
}

void FollowCamera::LateUpdate() {
    engine::Transform* target = _target.Get();
    // A chicken sinking in the lava is not followed down.
    if (!target || !target->GetGameObject()->ActiveInHierarchy()) return;
    glm::vec3 goal = target->Position() + _offset;
    // Jumps and steps would bob the view; the camera keeps to the course's height.
    goal.y = _offset.y + std::max(0.0f, target->Position().y) * 0.5f;
    const float t = 1.0f - std::exp(-kFollowRate * engine::Time::DeltaTime());
    engine::Transform& self = GetTransform();
    self.SetPosition(self.Position() + (goal - self.Position()) * t);
}

}  // namespace content::lava
