// How a map fits out its player's chicken: the 3rd-person controller with the steering
// pivot and pointer it reads the stick through, or the top-down controller.
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class Universal3rdPersonPlayerController;
class UniversalTopDownPlayerController;

namespace content {

/// Adds the 3rd-person controller to the character, moving by transform at the speed, with a
/// "CameraDirection" pivot and its "DirectionPointer" child and the run dust.
Universal3rdPersonPlayerController* AddThirdPersonPlayer(engine::GameObject* character, float moveSpeed,
                                                         engine::ParticleSystem* runDust);

/// Adds the top-down controller to the character, moving by velocity (so it slides along
/// walls and climbs ramps) at the speed, with the run dust. The camera is the map's own.
UniversalTopDownPlayerController* AddTopDownPlayer(engine::GameObject* character, float moveSpeed,
                                                   engine::ParticleSystem* runDust);

}  // namespace content
