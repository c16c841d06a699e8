// How a map fits out its player's chicken: the 3rd-person controller with the steering
// pivot and pointer it reads the stick through, and the main camera a map places.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine
class Universal3rdPersonPlayerController;

namespace content {

/// Adds the 3rd-person controller to the character, moving by transform at the speed, with a
/// "CameraDirection" pivot and its "DirectionPointer" child and the run dust.
Universal3rdPersonPlayerController* AddThirdPersonPlayer(engine::GameObject* character, float moveSpeed,
                                                         engine::ParticleSystem* runDust);

/// A "Main Camera" under the parent at the local position, looking at the world point.
engine::Camera* AddMainCamera(engine::GameObject* parent, const glm::vec3& localPosition, const glm::vec3& lookAt,
                              float fieldOfView, float farClipPlane);

}  // namespace content
