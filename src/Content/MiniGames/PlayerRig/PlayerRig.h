// How a map fits out its player's chicken: the 3rd-person controller with the steering
// pivot and pointer it reads the stick through, or the top-down controller.
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine
class Universal3rdPersonPlayerController;
class UniversalTopDownPlayerController;

namespace content {

/// The chicken's body: an upright capsule 1.1 tall about it, on a rigid body that does not
/// tip over. Narrower radii suit maps where characters crowd a small footing.
engine::Rigidbody* AddChickenBody(engine::GameObject* character, float radius = 0.35f);

/// Adds the 3rd-person controller to the character, moving by transform at the speed, with a
/// "CameraDirection" pivot and its "DirectionPointer" child and the run dust.
Universal3rdPersonPlayerController* AddThirdPersonPlayer(engine::GameObject* character, float moveSpeed,
                                                         engine::ParticleSystem* runDust);

/// Adds the top-down controller to the character, moving by velocity (so it slides along
/// walls and climbs ramps) at the speed, with the run dust. The camera is the map's own.
UniversalTopDownPlayerController* AddTopDownPlayer(engine::GameObject* character, float moveSpeed,
                                                   engine::ParticleSystem* runDust);

}  // namespace content
