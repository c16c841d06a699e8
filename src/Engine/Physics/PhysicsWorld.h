// The physics system of a Runtime: owns the Bullet world, steps it once per fixed step,
// keeps bodies and transforms in step and turns contacts into Enter/Stay/Exit callbacks.
// Components register themselves; game code goes through Physics.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world of the current Runtime, or null when none has been made yet.
    static PhysicsWorld* Find();
    static PhysicsWorld& Get();

    int Order() const override { return -100; }
    void FixedStep() override;

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit);
    void OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);
    void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                       uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out);
    /// Applies pending shape changes and moved transforms to the Bullet world.
    void Sync();

    // ---- Used by the components ----
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    void RigidbodyChanged(Rigidbody* rb);  // mass, kinematic, constraints, drag, gravity
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ForgetCollider(Collider* c);  // the collider is being deleted
    void ColliderShapeChanged(Collider* c);

    /// Collider pairs in contact after the last step (for tests and the debug dump).
    size_t ContactPairCount() const;
    /// Times a collider was put into the world since it was made (tests, profiles).
    uint64_t ColliderAdds() const { return _colliderAdds; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    uint32_t _layerMasks[32];
    uint64_t _colliderAdds = 0;
};

}  // namespace engine
