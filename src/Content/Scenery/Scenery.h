// The small builders every map, the home world and the skin templates make their low-poly
// scenery from: a painted material, a drawn prop, a solid box, the run dust at a
// character's feet and a map's sky with its sun.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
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

/// The map's sky (top, horizon, bottom colours) swapped in while the map is loaded, and a
/// "Sun" light turned by the euler angles (degrees).
void AddSkyAndSun(engine::GameObject& root, const std::string& skyName, const glm::vec3& top,
                  const glm::vec3& horizon, const glm::vec3& bottom, const glm::vec3& sunEuler,
                  float sunIntensity);

}  // namespace content::scenery
