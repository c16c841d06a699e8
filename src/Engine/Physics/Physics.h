// The game's entry to the physics world: queries, gravity, the layer collision matrix and
// the names of the 32 layers. Each Runtime has its own world (created on first use).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Physics/PhysicsTypes.h"

namespace engine {

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    /// Stops (or restores) contacts between objects on the two layers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Names a layer (project-wide); layer 0 is "Default".
    static void SetLayerName(int layer, std::string name);
    /// The layer with the name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    /// The mask of the named layers; unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    /// The nearest collider on a layer in the mask along the ray. Triggers are hit unless
    /// hitTriggers is false.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, RaycastHit& hit, bool hitTriggers = true);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = 1e6f);
    /// Every collider on a layer in the mask that touches the sphere.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    /// Every collider on a layer in the mask that a sphere of the radius meets on its way from
    /// origin along the direction, up to maxDistance, once each: where the sphere first
    /// touches it and how far it had travelled. Unordered; empty for a zero direction or
    /// radius. Colliders the sphere overlaps at its start may be left out.
    static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius,
                                                 const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    /// The same into a list the caller keeps, so a query made every few frames reuses its room.
    static void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, uint32_t layerMask, bool hitTriggers,
                              std::vector<RaycastHit>& out);
    /// Applies moved transforms to the world now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
