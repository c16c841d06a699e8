// How a map fits out its player's chicken: the 3rd-person controller with the steering
// pivot and pointer it reads the stick through.
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class Universal3rdPersonPlayerController;

namespace content {

/// Adds the 3rd-person controller to the character, moving by transform at the speed, with a
/// "CameraDirection" pivot and its "DirectionPointer" child and the run dust.
Universal3rdPersonPlayerController* AddThirdPersonPlayer(engine::GameObject* character, float moveSpeed,
                                                         engine::ParticleSystem* runDust);

}  // namespace content
