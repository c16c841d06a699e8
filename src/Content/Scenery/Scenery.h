// The small builders every map, the home world and the skin templates make their low-poly
// scenery from: a painted material, a drawn prop, a solid box, the run dust at a
// character's feet, the sun, a map's sky and the main camera.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Camera;
class GameObject;
class Light;
class Material;
class Mesh;
class ParticleSystem;
}  // namespace engine

namespace content::scenery {

/// A flat-coloured material, glowing by the emission.
std::shared_ptr<engine::Material> Paint(const glm::vec4& color, const glm::vec3& emission = glm::vec3(0.0f));

/// A drawn child placed, scaled and turned (degrees) in its parent's space.
engine::GameObject* Prop(engine::GameObject* parent, const std::string& name,
                         const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                         const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.0f));

/// A tagged box collider of the size with the mesh drawn at that size in a child "mesh";
/// the mesh is the unit cube for a plain box.
engine::GameObject* Block(engine::GameObject* parent, const std::string& name,
                          const std::shared_ptr<engine::Mesh>& mesh,
                          const std::shared_ptr<engine::Material>& material, const glm::vec3& center,
                          const glm::vec3& size, const glm::vec3& euler, std::string_view tag);

/// The puffs a character kicks up while running: a "SmokeRunFX" child at the feet, stopped
/// until the character's controller plays it.
engine::ParticleSystem* AddRunDust(engine::GameObject* character, const glm::vec3& localPosition,
                                   const glm::vec4& color);

/// A "Sun" light under the parent, turned by the euler angles (degrees).
engine::Light* AddSun(engine::GameObject* parent, const glm::vec3& euler, float intensity);

/// The map's sky (top, horizon, bottom colours) swapped in while the map is loaded, and a
/// "Sun" light turned by the euler angles (degrees).
void AddSkyAndSun(engine::GameObject& root, const std::string& skyName, const glm::vec3& top,
                  const glm::vec3& horizon, const glm::vec3& bottom, const glm::vec3& sunEuler,
                  float sunIntensity);

/// A "Main Camera" under the parent at the local position, looking at the world point.
engine::Camera* AddMainCamera(engine::GameObject* parent, const glm::vec3& localPosition, const glm::vec3& lookAt,
                              float fieldOfView, float farClipPlane);

}  // namespace content::scenery
