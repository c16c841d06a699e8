/*
 * Multiplies a small rotation about z onto the object's current one each frame, so its starting
 * rotation is kept and the speed does not depend on the frame rate.
 */
#include "Content/UI/Result/UISpin.h"

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace content {

void UISpin::Update() {
    engine::Transform& transform = GetGameObject()->GetTransform();
    // At -30, a frame of 0.02 s turns it by 0.6 degrees.
    const float radians = glm::radians(DegreesPerSecond * engine::Time::UnscaledDeltaTime());
    transform.SetLocalRotation(glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f)) *
                               transform.LocalRotation());
}

}  // namespace content
