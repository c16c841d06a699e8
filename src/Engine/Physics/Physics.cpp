/*
 * Forwards queries, gravity and layer collision settings to the world that PhysicsWorld::Get()
 * returns, and keeps the layer names itself. The names sit in one static table shared by the whole
 * process, so they do not belong to a particular world. Names become layer numbers through
 * NameToLayer, and GetMask builds on it to make the bit masks that the queries take.
 */
#include "Engine/Physics/Physics.h"

#include <array>

#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace engine {

namespace {
// A function-local static is built on first use, so naming a layer during another file's static
// initialisation still finds the table ready.
std::array<std::string, Physics::kLayerCount>& LayerNames() {
    static std::array<std::string, Physics::kLayerCount> names = [] {
        std::array<std::string, Physics::kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}
void Physics::SetGravity(const glm::vec3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether two layers collide, the opposite of this flag, hence the negation
    // here and in GetIgnoreLayerCollision.
    PhysicsWorld::Get().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

void Physics::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Physics: cannot name layer {} \"{}\": layers are 0 to 31", layer, name);
        return;
    }
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

int Physics::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i) {
        // If two layers share a name, the lower number wins.
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Physics::LayerToName(int layer) {
    // The result is a reference, so an out-of-range layer needs a string that outlives the call.
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return LayerNames()[static_cast<size_t>(layer)];
}

uint32_t Physics::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Physics: no layer is named \"{}\"", name);
            continue;
        }
        // Layer n becomes bit n: "Default" gives 1, and a name on layer 3 would add 8. The
        // unsigned 1 keeps the shift valid for layer 31. If no name is known the mask stays 0.
        mask |= 1u << layer;
    }
    return mask;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance) {
    // hitTriggers is left at its default, so this short form hits triggers as well.
    return Raycast(origin, direction, maxDistance, kAllLayers, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, hitTriggers, out);
    return out;
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance,
                                               uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    PhysicsWorld::Get().SphereCastAll(origin, radius, direction, maxDistance, layerMask, hitTriggers, out);
    return out;
}

void Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                            float maxDistance, uint32_t layerMask, bool hitTriggers,
                            std::vector<RaycastHit>& out) {
    // The caller's list goes straight to the world, while the returning overload above starts from
    // a new vector on each call.
    PhysicsWorld::Get().SphereCastAll(origin, radius, direction, maxDistance, layerMask, hitTriggers, out);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

}  // namespace engine
