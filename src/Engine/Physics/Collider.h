// Base of the box, sphere and capsule colliders. A solid collider under a rigid body is part
// of that body's compound; one without a rigid body is static (its transform is the truth).
// A trigger reports overlaps and never pushes. Contact and trigger callbacks go to every
// component of the collider's object and of its rigid body's object (disabled components
// included, so a component that disabled itself still hears its trigger exits), while the
// object is active.
#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class Rigidbody;

namespace detail {
struct PhysicsBody;
// Bullet stays out of our headers; its shapes are deleted where the type is known.
struct ShapeDeleter {
    void operator()(btCollisionShape* shape) const;
};
}  // namespace detail
using CollisionShapePtr = std::unique_ptr<btCollisionShape, detail::ShapeDeleter>;

class Collider : public Component {
public:
    // Out of line, where the shape's type is complete, so users of colliders never need
    // Bullet's headers.
    Collider();
    ~Collider() override;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in local units.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    /// The rigid body this collider moves with, if any.
    Rigidbody* AttachedRigidbody() const { return _attachedRigidbody; }
    /// Counts colliders in the order they were made: contacts are reported in this order, so
    /// a run and its replay see the same order wherever the colliders sit in memory.
    uint64_t Serial() const { return _serial; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape at the given world scale, centred on the origin.
    virtual CollisionShapePtr CreateShape(const glm::vec3& scale) const = 0;
    /// Rebuilds the shape after a size change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    Rigidbody* _attachedRigidbody = nullptr;
    CollisionShapePtr _shape;
    detail::PhysicsBody* _body = nullptr;  // its own static/trigger body, or the rigid body's
    bool _registered = false;
    uint64_t _serial;
};

}  // namespace engine
