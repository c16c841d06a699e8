// The physics world's bounds: Bullet's tree of bounds (btDbvtBroadphase), with the same
// trees, stage lists, counters and pair cache after every call, and a rigid body's compound
// shape, with the same boxes, both made cheaper for a crowd of walkers moved every step.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <vector>

namespace engine::detail {

class BoundsTree final : public btDbvtBroadphase {
public:
    BoundsTree();

    /// Gives a proxy again the box it holds, with the effect setAabb has then when the box
    /// lies inside its leaf: the call is counted and the proxy goes first in the current
    /// stage's list (which decides when it moves to the set of still proxies).
    void Retouch(btBroadphaseProxy* handle, btDispatcher* dispatcher);

    /// Bullet's setAabb step for step, but each tree is searched for the proxy's overlaps
    /// by a walk made for one leaf instead of Bullet's generic walk over pairs of nodes.
    void setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    void Overlaps(const btDbvtNode* root, btDbvtProxy* proxy);

    std::vector<const btDbvtNode*> _stack;  // the walk's, kept: no allocation per step
};

// A rigid body's compound, whose box can be had without Bullet's virtual calls.
class CompoundShape final : public btCompoundShape {
public:
    CompoundShape() : btCompoundShape(false, 1) {}

    /// btCompoundShape::getAabb, operation for operation, without its virtual calls.
    void Bounds(const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax) const {
        btVector3 halfExtents = btScalar(0.5) * (m_localAabbMax - m_localAabbMin);
        btVector3 center = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
        if (!m_children.size()) {
            halfExtents.setValue(0, 0, 0);
            center.setValue(0, 0, 0);
        }
        halfExtents += btVector3(getMargin(), getMargin(), getMargin());
        const btMatrix3x3 absBasis = pose.getBasis().absolute();
        const btVector3 worldCenter = pose(center);
        const btVector3 extent = halfExtents.dot3(absBasis[0], absBasis[1], absBasis[2]);
        aabbMin = worldCenter - extent;
        aabbMax = worldCenter + extent;
    }
};

}  // namespace engine::detail
