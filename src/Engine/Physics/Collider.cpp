/*
 * Ties a collider's life to the physics world: enabling adds it, disabling removes it, and a shape
 * edit is passed on while it is registered.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void detail::ShapeDeleter::operator()(btCollisionShape* shape) const { delete shape; }

Collider::Collider() {
    static uint64_t made = 0;
    _serial = ++made;
}

Collider::~Collider() {
    // Find may give null, unlike the Get in OnEnable, so teardown copes without a world.
    if (_registered) {
        if (auto* world = PhysicsWorld::Find()) world->ForgetCollider(this);
    }
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (auto* world = PhysicsWorld::Find()) world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Until registration an edit is only stored in the fields.
    if (!_registered) return;
    if (auto* world = PhysicsWorld::Find()) world->ColliderShapeChanged(this);
}

}  // namespace engine
