#include "Engine/Physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoundsTree.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

namespace engine {

namespace detail {

// One Bullet object: a rigid body with the compound of its solid colliders, or a lone
// collider (static, or a trigger that follows its own transform).
struct PhysicsBody {
    std::unique_ptr<btCollisionObject> Object;
    std::unique_ptr<CompoundShape> Compound;
    Rigidbody* Rb = nullptr;
    Collider* Solo = nullptr;
    std::vector<Collider*> Children;  // same order as the compound's children
    bool HasPlaceholder = false;      // an empty compound holds a tiny inert sphere
    // Solid and never moved by Bullet (a static collider, a kinematic body): a pair of two
    // such has no contact work. Kept with the collider's trigger flag and the body's kind.
    bool Inert = false;
    uint64_t SyncedVersion = 0;
    // The Bullet pose at the start of the last step, and the step it last differed (or the
    // body's shape or kind changed): a trigger pair of unmoved bodies keeps its contacts.
    btTransform LastPose = btTransform::getIdentity();
    uint64_t MovedStep = 0;
    bool Changed = true;
    // Set when SyncBodies writes the Bullet pose; a still or kinematic body nobody wrote to
    // since the last step keeps its pose, and MarkMovedBodies need not compare it.
    bool PoseWritten = true;
    // Steps a kinematic body has not been moved; after a couple it sleeps (see SyncBodies).
    int StillSteps = 0;
    // The spin Bullet derived for a kinematic body that kept this basis over a step of this
    // length (see DynamicsWorld::saveKinematicState).
    btMatrix3x3 SpinBasis = btMatrix3x3::getIdentity();
    btVector3 Spin{0, 0, 0};
    btScalar SpinStep = 0;
    bool SpinKnown = false;
    // The basis Bullet makes of the rotation last written by hand (see SyncBodies): a walker
    // going straight is given the same rotation every step.
    glm::quat BasisRotation{0.0f, 0.0f, 0.0f, 0.0f};
    btMatrix3x3 Basis = btMatrix3x3::getIdentity();
    bool BasisKnown = false;
    // The step whose synchronisation last put a still or kinematic body's bounds into the
    // broadphase (see DynamicsWorld::updateAabbs).
    uint64_t BoundsStep = 0;

    btRigidBody* Rigid() const { return static_cast<btRigidBody*>(Object.get()); }
    Rigidbody* Owner() const { return Rb ? Rb : (Solo ? Solo->AttachedRigidbody() : nullptr); }
    GameObject* LayerSource() const {
        if (Rb) return Rb->GetGameObject();
        return Solo ? Solo->GetGameObject() : nullptr;
    }
    bool IsTrigger() const { return Solo && Solo->IsTrigger(); }
    Collider* ColliderAt(int index) const {
        if (Solo) return Solo;
        if (index >= 0 && index < static_cast<int>(Children.size())) return Children[index];
        return Children.size() == 1 ? Children[0] : nullptr;
    }
};

}  // namespace detail

using detail::BoundsTree;
using detail::CompoundShape;
using detail::PhysicsBody;

namespace {

// Bullet makes its contact and pair-algorithm pools whole at start, 4096 of each by default,
// about 4 MB. A crowd of a hundred peaks near 40 contacts and 340 overlapping pairs; past the
// pools Bullet takes from the heap, so this is room, not a limit.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// Solid contacts count while the surfaces are this close, like a small contact offset;
// triggers need a real overlap.
constexpr float kContactOffset = 0.01f;

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

btTransform ColliderWorldPose(const Collider* c) {
    const Transform& t = c->GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(c->Center())));
}

btTransform TransformPose(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

#if defined(__SSE2__)
__m128i RowBits(const btVector3& row) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.m_floats));
}
__m128 Row(const btVector3& row) {
    return _mm_loadu_ps(row.m_floats);
}

// The nine entries' bits, all three rows at once.
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(RowBits(a[0]), RowBits(b[0])),
                                                     _mm_cmpeq_epi32(RowBits(a[1]), RowBits(b[1]))),
                                       _mm_cmpeq_epi32(RowBits(a[2]), RowBits(b[2])));
    return (_mm_movemask_epi8(same) & 0x0FFF) == 0x0FFF;
}

// Bullet's btTransform ==, compared at once: the basis's nine entries and the origin's four,
// as floats (a NaN equals nothing, -0 equals 0).
bool SamePose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& m = a.getBasis();
    const btMatrix3x3& n = b.getBasis();
    const __m128 rows =
        _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(Row(m[0]), Row(n[0])), _mm_cmpeq_ps(Row(m[1]), Row(n[1]))),
                   _mm_cmpeq_ps(Row(m[2]), Row(n[2])));
    return (_mm_movemask_ps(rows) & 7) == 7 &&
           _mm_movemask_ps(_mm_cmpeq_ps(Row(a.getOrigin()), Row(b.getOrigin()))) == 15;
}
#else
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int row = 0; row < 3; ++row) {
        if (std::memcmp(&a[row], &b[row], 3 * sizeof(btScalar)) != 0) return false;
    }
    return true;
}
bool SamePose(const btTransform& a, const btTransform& b) {
    return a == b;
}
#endif

// Bullet's world, with a cheaper way to the velocity of a kinematic body that moves without
// turning (a walker going straight). Bullet derives the spin from the two bases through a
// matrix inverse and an arc cosine, the dearest part of the work; for two equal bases it
// comes out the same every step, so it is worked out once per basis and reused bit for bit.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// The step being taken (see PhysicsBody::BoundsStep).
    uint64_t Step = 0;

    // Bullet refreshes the bounds of every awake body before it looks for pairs. A still or
    // kinematic body synchronised just before the step (a walker moved by its transform) has
    // its bounds in place already: the same box goes in again, without working it out.
    void updateAabbs() override {
        auto* tree = static_cast<BoundsTree*>(getBroadphase());
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            const PhysicsBody* body = BodyOf(object);
            if (body && body->BoundsStep == Step && object->isStaticOrKinematicObject() &&
                object->getBroadphaseHandle()) {
                tree->Retouch(object->getBroadphaseHandle(), m_dispatcher1);
                continue;
            }
            updateSingleAabb(object);
        }
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        if (timeStep == btScalar(0)) return;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* r = btRigidBody::upcast(m_collisionObjects[i]);
            if (!r || r->getActivationState() == ISLAND_SLEEPING || !r->isKinematicObject()) continue;
            if (r->getMotionState()) {
                r->saveKinematicState(timeStep);
                continue;
            }
            PhysicsBody* body = BodyOf(r);
            const btTransform& from = r->getInterpolationWorldTransform();
            const btTransform& to = r->getWorldTransform();
            if (body && body->SpinKnown && body->SpinStep == timeStep &&
                SameBits(to.getBasis(), body->SpinBasis) && SameBits(from.getBasis(), body->SpinBasis)) {
                const btVector3 velocity = (to.getOrigin() - from.getOrigin()) / timeStep;
                r->setLinearVelocity(velocity);
                r->setAngularVelocity(body->Spin);
                r->setInterpolationLinearVelocity(velocity);
                r->setInterpolationAngularVelocity(body->Spin);
                r->setInterpolationWorldTransform(to);
                continue;
            }
            const bool straight = SameBits(from.getBasis(), to.getBasis());
            r->saveKinematicState(timeStep);
            if (!body) continue;
            body->SpinKnown = straight;
            if (straight) {
                body->SpinBasis = to.getBasis();
                body->Spin = r->getAngularVelocity();
                body->SpinStep = timeStep;
            }
        }
    }
};

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct ContactPair {
    Collider* A = nullptr;  // A < B
    Collider* B = nullptr;
    bool Trigger = false;
    float Impulse = 0.0f;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};  // from B toward A
    // The colliders' serials, kept here because a collider of last step's pairs may be gone.
    uint64_t SerialA = 0;
    uint64_t SerialB = 0;
    // By serial, never by address: events go out in this order, and a replay must see the
    // same order wherever the colliders sit in memory.
    bool operator<(const ContactPair& o) const {
        if (SerialA != o.SerialA) return SerialA < o.SerialA;
        return SerialB < o.SerialB;
    }
    bool SameKey(const ContactPair& o) const { return A == o.A && B == o.B; }
};

struct ContactEvent {
    EventKind Kind;
    ContactPair Pair;
    Ref<Collider> RefA;
    Ref<Collider> RefB;
    Ref<GameObject> ObjectA;
    Ref<GameObject> ObjectB;
};

}  // namespace

// ---- Bullet plumbing ----

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    class Dispatcher final : public btCollisionDispatcher {
    public:
        Dispatcher(btCollisionConfiguration* config, Impl* impl)
            : btCollisionDispatcher(config), _impl(impl) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!_impl->PairAllowed(a, b)) return false;
            if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
            // Bullet skips a pair when both sides sleep. Static colliders always sleep and a
            // kinematic body sleeps while nothing moves it, yet one standing inside a trigger
            // is still inside it.
            return a->isActive() || b->isActive() || BodyOf(a)->IsTrigger() || BodyOf(b)->IsTrigger();
        }
        Impl* Owner() const { return _impl; }

        // Bullet's pass over the pairs, less the call into the near callback for a pair that
        // has no contact work and could not get any: both sides solid, neither dynamic (a
        // crowd of walkers among themselves and on the ground). The near callback would do
        // nothing with it; every other pair goes through it in the same order as before.
        void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                       btDispatcher* dispatcher) override {
            if (info.m_deterministicOverlappingPairs) {
                btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
                return;
            }
            btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i) {
                btBroadphasePair& pair = pairs[i];
                if (!pair.m_algorithm && Inert(pair)) continue;
                NearCallback(pair, *this, info);
            }
        }

    private:
        static bool Inert(const btBroadphasePair& pair) {
            const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
            const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
            return !a || !b || (a->Inert && b->Inert);
        }

        Impl* _impl;
    };

    static bool Dynamic(const PhysicsBody* body) { return body->Rb && !body->Rb->IsKinematic(); }

    // A pair that stops colliding (a layer change, a body turned kinematic) drops the
    // contacts it had, or the solver would keep pushing on the stale points.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (dispatcher.needsCollision(a, b)) {
            if (static_cast<Dispatcher&>(dispatcher).Owner()->TriggerPairUnchanged(pair, a, b)) return;
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
            return;
        }
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
    }

    // Notes which bodies moved since the last step, before Bullet's collision pass reads
    // the poses (it runs before the step integrates).
    void MarkMovedBodies() {
        ++StepIndex;
        for (auto& owned : Bodies) {
            PhysicsBody* body = owned.get();
            // Bullet itself moves only dynamic bodies.
            if (!body->Changed && !body->PoseWritten && body->Object->isStaticOrKinematicObject()) continue;
            const btTransform& pose = body->Object->getWorldTransform();
            if (body->Changed || !SamePose(pose, body->LastPose)) {
                body->LastPose = pose;
                body->MovedStep = StepIndex;
                body->Changed = false;
            }
            // A pose unequal to itself (a NaN in it) counts as moved every step, so it is
            // compared again next time.
            body->PoseWritten = !SamePose(pose, pose);
        }
    }

    // Bodies standing still inside a trigger (finished racers, say) would have the same
    // overlap worked out again every step; when neither side moved or changed since the
    // pair last touched, the contacts it holds are still right. A pair without contacts is
    // always recomputed, since its manifold may have been cleared while it was filtered out.
    bool TriggerPairUnchanged(const btBroadphasePair& pair, const btCollisionObject* x,
                              const btCollisionObject* y) {
        if (!pair.m_algorithm) return false;
        const PhysicsBody* a = BodyOf(x);
        const PhysicsBody* b = BodyOf(y);
        if (!a || !b || !(a->IsTrigger() || b->IsTrigger())) return false;
        if (a->MovedStep == StepIndex || b->MovedStep == StepIndex) return false;
        ManifoldScratch.resize(0);
        pair.m_algorithm->getAllContactManifolds(ManifoldScratch);
        for (int i = 0; i < ManifoldScratch.size(); ++i) {
            if (ManifoldScratch[i]->getNumContacts() > 0) return true;
        }
        return false;
    }

    explicit Impl(PhysicsWorld* owner)
        : Owner(owner),
          Config(PoolSizes()),
          DispatcherImpl(&Config, this),
          World(&DispatcherImpl, &Broadphase, &Solver, &Config),
          Placeholder(0.001f) {
        World.getPairCache()->setOverlapFilterCallback(this);
        DispatcherImpl.setNearCallback(&NearCallback);
        // Static bodies are refreshed by hand when their transform moves.
        World.setForceUpdateAllAabbs(false);
        Previous.reserve(256);
        Current.reserve(256);
        Events.reserve(256);
        SpareBodies.reserve(64);
        Queued.reserve(64);
        Moving.reserve(16);
    }

    ~Impl() override {
        for (auto& body : Bodies) World.removeCollisionObject(body->Object.get());
    }

    // A pair is considered when one side moves with a rigid body (not the same one), the
    // layers collide, and a solid pair has at least one dynamic side.
    bool BroadphaseAllowed(const PhysicsBody* a, const PhysicsBody* b) const {
        if (!a || !b) return false;
        Rigidbody* ownerA = a->Owner();
        Rigidbody* ownerB = b->Owner();
        if (!ownerA && !ownerB) return false;
        return ownerA != ownerB;
    }
    bool PairAllowed(const btCollisionObject* x, const btCollisionObject* y) const {
        const PhysicsBody* a = BodyOf(x);
        const PhysicsBody* b = BodyOf(y);
        if (!BroadphaseAllowed(a, b)) return false;
        if (!Owner->LayersCollide(a->LayerSource()->Layer(), b->LayerSource()->Layer())) return false;
        if (a->IsTrigger() || b->IsTrigger()) return true;
        return Dynamic(a) || Dynamic(b);
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return BroadphaseAllowed(BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                                 BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
    }

    // The nearest rigid body above (or on) the collider that is in the world.
    static Rigidbody* FindRigidbody(const Collider* c) {
        for (GameObject* o = c->GetGameObject(); o; o = o->Parent()) {
            if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->_body && rb->IsActiveAndEnabled())
                return rb;
        }
        return nullptr;
    }

    PhysicsBody* NewBody() {
        // A body taken out of the world is kept for the next: ice cubes' holes and floors
        // come and go in play.
        if (!SpareBodies.empty()) {
            Bodies.push_back(std::move(SpareBodies.back()));
            SpareBodies.pop_back();
        } else {
            Bodies.push_back(std::make_unique<PhysicsBody>());
        }
        return Bodies.back().get();
    }
    void DeleteBody(PhysicsBody* body) {
        World.removeCollisionObject(body->Object.get());
        auto it =
            std::find_if(Bodies.begin(), Bodies.end(), [body](const auto& b) { return b.get() == body; });
        if (it != Bodies.end()) {
            std::swap(*it, Bodies.back());
            *Bodies.back() = PhysicsBody{};
            SpareBodies.push_back(std::move(Bodies.back()));
            Bodies.pop_back();
        }
    }

    void AddSolo(Collider* c) {
        PhysicsBody* body = NewBody();
        body->Solo = c;
        body->Inert = !c->IsTrigger();
        body->Object = std::make_unique<btCollisionObject>();
        btCollisionObject* object = body->Object.get();
        object->setCollisionShape(c->_shape.get());
        object->setUserPointer(body);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (c->AttachedRigidbody()) {
            // A trigger riding on a rigid body moves every step, so keep it awake.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            object->setActivationState(ISLAND_SLEEPING);
        }
        object->setCollisionFlags(flags);
        object->setWorldTransform(ColliderWorldPose(c));
        body->SyncedVersion = c->GetTransform().Version();
        World.addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        c->_body = body;
    }

    void AddChild(PhysicsBody* body, Collider* c) {
        if (body->HasPlaceholder) {
            body->Compound->removeChildShapeByIndex(0);
            body->HasPlaceholder = false;
        }
        const Transform& rbT = body->Rb->GetTransform();
        const Transform& cT = c->GetTransform();
        const glm::quat inv = glm::inverse(rbT.Rotation());
        const glm::vec3 localPos = inv * (cT.TransformPoint(c->Center()) - rbT.Position());
        const glm::quat localRot = inv * cT.Rotation();
        body->Compound->addChildShape(btTransform(ToBt(localRot), ToBt(localPos)), c->_shape.get());
        body->Children.push_back(c);
        c->_body = body;
        ShapeChanged(body);
    }

    void RemoveChild(PhysicsBody* body, Collider* c) {
        auto it = std::find(body->Children.begin(), body->Children.end(), c);
        if (it == body->Children.end()) return;
        const int index = static_cast<int>(it - body->Children.begin());
        // Bullet swaps the last child into the hole; mirror it so indices keep matching.
        body->Compound->removeChildShapeByIndex(index);
        std::swap(body->Children[index], body->Children.back());
        body->Children.pop_back();
        c->_body = nullptr;
        if (body->Children.empty()) AddPlaceholder(body);
        ShapeChanged(body);
    }

    void AddPlaceholder(PhysicsBody* body) {
        body->Compound->addChildShape(btTransform::getIdentity(), &Placeholder);
        body->HasPlaceholder = true;
    }

    void ShapeChanged(PhysicsBody* body) {
        body->BoundsStep = 0;
        body->Compound->recalculateLocalAabb();
        ApplyRigidbody(body);
        if (body->Object->getBroadphaseHandle()) World.updateSingleAabb(body->Object.get());
    }

    void ApplyRigidbody(PhysicsBody* body) {
        body->Changed = true;
        body->BoundsStep = 0;
        body->StillSteps = 0;
        Rigidbody* rb = body->Rb;
        btRigidBody* r = body->Rigid();
        body->Inert = rb->IsKinematic();
        int flags = r->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (body->HasPlaceholder) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (rb->IsKinematic()) {
            r->setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            const float mass = std::max(rb->Mass(), 1e-4f);
            btVector3 inertia(0, 0, 0);
            body->Compound->calculateLocalInertia(mass, inertia);
            r->setMassProps(mass, inertia);
        }
        // setMassProps marks massless bodies static; a kinematic body is not.
        r->setCollisionFlags(flags);
        r->updateInertiaTensor();

        const RigidbodyConstraints k = rb->Constraints();
        r->setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                     HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                     HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        r->setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                      HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                      HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
        // Our drag removes drag × dt of the speed per step; Bullet's damping is a power law.
        const float dt = std::max(Time::FixedDeltaTime(), 1e-4f);
        auto damping = [dt](float drag) {
            return std::clamp(1.0f - std::pow(1.0f / (1.0f + std::max(drag, 0.0f) * dt), 1.0f / dt), 0.0f,
                              1.0f);
        };
        r->setDamping(damping(rb->Drag()), damping(rb->AngularDrag()));
        if (rb->UseGravity() && !rb->IsKinematic()) {
            r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r->setGravity(ToBt(Owner->Gravity()));
        } else {
            r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r->setGravity(btVector3(0, 0, 0));
        }
        r->setActivationState(DISABLE_DEACTIVATION);
    }

    // Ends every contact of the collider now; the Exit callbacks go out with the next step's.
    void EndPairs(Collider* c) {
        auto keep = Previous.begin();
        for (auto it = Previous.begin(); it != Previous.end(); ++it) {
            if (it->A == c || it->B == c) {
                Queued.push_back(MakeEvent(EventKind::Exit, *it));
            } else {
                *keep++ = *it;
            }
        }
        Previous.erase(keep, Previous.end());
    }

    static ContactEvent MakeEvent(EventKind kind, const ContactPair& pair) {
        return ContactEvent{kind, pair, pair.A, pair.B, pair.A->GetGameObject(), pair.B->GetGameObject()};
    }

    // Before a step (step is its number), notes whose bounds went in, for the step to reuse.
    void SyncBodies(uint64_t step = 0) {
        for (auto& owned : Bodies) {
            PhysicsBody* body = owned.get();
            if (body->Solo) {
                const uint64_t version = body->Solo->GetTransform().Version();
                if (version == body->SyncedVersion) continue;
                body->Object->setWorldTransform(ColliderWorldPose(body->Solo));
                body->PoseWritten = true;
                World.updateSingleAabb(body->Object.get());
                body->BoundsStep = step;
                body->SyncedVersion = version;
                continue;
            }
            Rigidbody* rb = body->Rb;
            btRigidBody* r = body->Rigid();
            Transform& t = rb->GetTransform();
            const uint64_t version = t.Version();
            const bool moved = version != body->SyncedVersion || rb->_pendingPosition || rb->_pendingRotation;
            if (rb->IsKinematic()) KeepAwakeOnlyWhileMoving(body, moved);
            if (version != body->SyncedVersion) {
                // Moved by hand: a teleport; a dynamic body keeps its velocity.
                const btTransform pose = HandPose(body, t);
                r->setWorldTransform(pose);
                r->setInterpolationWorldTransform(pose);
                body->PoseWritten = true;
                body->SyncedVersion = version;
                UpdateBounds(body);
                body->BoundsStep = step;
            }
            if (rb->_pendingPosition || rb->_pendingRotation) {
                btTransform target = r->getWorldTransform();
                if (rb->_pendingPosition) target.setOrigin(ToBt(*rb->_pendingPosition));
                if (rb->_pendingRotation) target.setRotation(ToBt(*rb->_pendingRotation));
                r->setWorldTransform(target);
                body->PoseWritten = true;
                // A kinematic body keeps its previous pose as the interpolation start, so
                // Bullet derives the velocity that pushes what it meets.
                if (!rb->IsKinematic()) r->setInterpolationWorldTransform(target);
                UpdateBounds(body);
                body->BoundsStep = step;
            }
        }
    }

    // The pose TransformPose gives, with the basis made again only when the rotation's bits
    // changed (the basis is a function of them).
    static btTransform HandPose(PhysicsBody* body, const Transform& t) {
        const glm::quat rotation = t.Rotation();
        if (!body->BasisKnown || std::memcmp(&rotation, &body->BasisRotation, sizeof rotation) != 0) {
            body->Basis.setRotation(ToBt(rotation));
            body->BasisRotation = rotation;
            body->BasisKnown = true;
        }
        return btTransform(body->Basis, ToBt(t.Position()));
    }

    // Bullet's updateSingleAabb for a rigid body. A kinematic one (a walker, every step) has
    // its compound's box worked out here and goes straight to the broadphase; a dynamic one
    // also spans its last pose (Bullet's continuous bounds), so Bullet does that.
    void UpdateBounds(PhysicsBody* body) {
        btCollisionObject* object = body->Object.get();
        if (!object->isStaticOrKinematicObject() || !object->getBroadphaseHandle()) {
            World.updateSingleAabb(object);
            return;
        }
        btVector3 min;
        btVector3 max;
        body->Compound->Bounds(object->getWorldTransform(), min, max);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        min -= threshold;
        max += threshold;
        if (object->isStaticObject() || (max - min).length2() < btScalar(1e12)) {
            Broadphase.setAabb(object->getBroadphaseHandle(), min, max, &DispatcherImpl);
        } else {
            World.updateSingleAabb(object);  // Bullet reports and parks a body gone out of bounds
        }
    }

    // A kinematic body nobody moves (a bot standing on a red light, an eliminated one lying
    // down) sleeps: Bullet then neither saves its motion nor refreshes its bounds each step.
    // It still meets what is awake (the player); moving it, or changing it, wakes it.
    static void KeepAwakeOnlyWhileMoving(PhysicsBody* body, bool moved) {
        constexpr int kStillStepsBeforeSleep = 2;  // the first still step zeroes its velocity
        btRigidBody* r = body->Rigid();
        if (moved) {
            body->StillSteps = 0;
            if (r->getActivationState() == ISLAND_SLEEPING) r->forceActivationState(DISABLE_DEACTIVATION);
        } else if (++body->StillSteps == kStillStepsBeforeSleep) {
            r->forceActivationState(ISLAND_SLEEPING);
        }
    }

    void WriteBack() {
        for (auto& owned : Bodies) {
            PhysicsBody* body = owned.get();
            Rigidbody* rb = body->Rb;
            if (!rb) continue;
            const bool moved = !rb->IsKinematic() || rb->_pendingPosition || rb->_pendingRotation;
            rb->_pendingPosition.reset();
            rb->_pendingRotation.reset();
            if (!moved) continue;
            const btTransform& pose = body->Rigid()->getWorldTransform();
            Transform& t = rb->GetTransform();
            t.SetPosition(ToGlm(pose.getOrigin()));
            t.SetRotation(ToGlm(pose.getRotation()));
            body->SyncedVersion = t.Version();
        }
    }

    void CollectContacts() {
        Current.clear();
        const int manifolds = DispatcherImpl.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = DispatcherImpl.getManifoldByIndexInternal(i);
            const btCollisionObject* x = m->getBody0();
            const btCollisionObject* y = m->getBody1();
            if (m->getNumContacts() == 0 || !PairAllowed(x, y)) continue;
            const PhysicsBody* bx = BodyOf(x);
            const PhysicsBody* by = BodyOf(y);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                Collider* cx = bx->ColliderAt(p.m_index0);
                Collider* cy = by->ColliderAt(p.m_index1);
                if (!cx || !cy || cx == cy) continue;
                const bool trigger = cx->IsTrigger() || cy->IsTrigger();
                if (p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
                glm::vec3 normal = ToGlm(p.m_normalWorldOnB);  // from y toward x
                const bool swap = cy->Serial() < cx->Serial();
                Collider* a = swap ? cy : cx;
                Collider* b = swap ? cx : cy;
                if (swap) normal = -normal;
                if (!Current.empty() && Current.back().A == a && Current.back().B == b) {
                    Current.back().Impulse += p.getAppliedImpulse();
                    continue;
                }
                Current.push_back(ContactPair{a, b, trigger, p.getAppliedImpulse(),
                                              ToGlm(p.getPositionWorldOnB()), normal, a->Serial(),
                                              b->Serial()});
            }
        }
        std::sort(Current.begin(), Current.end());
        // Two manifolds can report the same collider pair; merge them.
        auto out = Current.begin();
        for (auto it = Current.begin(); it != Current.end(); ++it) {
            if (out != Current.begin() && (out - 1)->SameKey(*it)) {
                (out - 1)->Impulse += it->Impulse;
            } else {
                *out++ = *it;
            }
        }
        Current.erase(out, Current.end());
    }

    void BuildEvents() {
        Events.clear();
        for (auto& e : Queued) Events.push_back(std::move(e));
        Queued.clear();
        size_t i = 0, j = 0;
        while (i < Previous.size() || j < Current.size()) {
            if (j == Current.size() || (i < Previous.size() && Previous[i] < Current[j])) {
                Events.push_back(MakeEvent(EventKind::Exit, Previous[i++]));
            } else if (i == Previous.size() || Current[j] < Previous[i]) {
                Events.push_back(MakeEvent(EventKind::Enter, Current[j++]));
            } else {
                if (!Current[j].Trigger) Events.push_back(MakeEvent(EventKind::Stay, Current[j]));
                ++i;
                ++j;
            }
        }
        std::swap(Previous, Current);
    }

    static void DeliverTo(GameObject* object, const ContactEvent& e, Collider* self, Collider* other,
                          GameObject* otherObject, bool selfIsA) {
        if (!object || !object->ActiveInHierarchy()) return;
        Ref<GameObject> alive(object);
        Collision collision;
        if (!e.Pair.Trigger) {
            collision.Other = otherObject;
            collision.OtherCollider = other;
            collision.ThisCollider = self;
            collision.ImpulseSum = e.Pair.Impulse;
            const glm::vec3 n = selfIsA ? e.Pair.Normal : -e.Pair.Normal;
            for (int k = 0; k < 3; ++k) {
                collision.Point[k] = e.Pair.Point[k];
                collision.Normal[k] = n[k];
            }
        }
        for (size_t k = 0; alive && k < object->Components().size(); ++k) {
            if (!object->ActiveInHierarchy()) return;
            Component* c = object->Components()[k].get();
            if (!c->IsAwake()) continue;
            if (e.Pair.Trigger) {
                if (e.Kind == EventKind::Enter)
                    c->OnTriggerEnter(other);
                else if (e.Kind == EventKind::Exit)
                    c->OnTriggerExit(other);
            } else if (e.Kind == EventKind::Enter) {
                c->OnCollisionEnter(collision);
            } else if (e.Kind == EventKind::Stay) {
                c->OnCollisionStay(collision);
            } else {
                c->OnCollisionExit(collision);
            }
        }
    }

    static void DeliverSide(const ContactEvent& e, bool sideA) {
        Collider* self = (sideA ? e.RefA : e.RefB).Get();
        if (!self) return;
        Collider* other = (sideA ? e.RefB : e.RefA).Get();
        GameObject* otherObject = (sideA ? e.ObjectB : e.ObjectA).Get();
        GameObject* object = self->GetGameObject();
        DeliverTo(object, e, self, other, otherObject, sideA);
        Rigidbody* rb = self->AttachedRigidbody();
        if (rb && rb->GetGameObject() != object) {
            DeliverTo(rb->GetGameObject(), e, self, other, otherObject, sideA);
        }
    }

    void Dispatch() {
        // Handlers may add or remove colliders; those changes only touch Queued and Previous.
        for (size_t k = 0; k < Events.size(); ++k) {
            const ContactEvent e = Events[k];
            DeliverSide(e, true);
            DeliverSide(e, false);
        }
        Events.clear();
    }

    PhysicsWorld* Owner;
    btDefaultCollisionConfiguration Config;
    Dispatcher DispatcherImpl;
    BoundsTree Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    DynamicsWorld World;
    btSphereShape Placeholder;
    std::vector<std::unique_ptr<PhysicsBody>> Bodies;
    std::vector<std::unique_ptr<PhysicsBody>> SpareBodies;
    std::vector<ContactPair> Previous;
    std::vector<ContactPair> Current;
    std::vector<ContactEvent> Events;
    std::vector<ContactEvent> Queued;
    std::vector<Collider*> Moving;  // RemoveRigidbody's colliders to move
    uint64_t StepIndex = 0;
    btManifoldArray ManifoldScratch;
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), 0xFFFFFFFFu);
    _impl = std::make_unique<Impl>(this);
    _impl->World.setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (a world torn down before its scenes) forget their bodies.
    for (auto& body : _impl->Bodies) {
        if (body->Rb) body->Rb->_body = nullptr;
        if (body->Solo) body->Solo->_body = nullptr;
        for (Collider* c : body->Children) c->_body = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Current().GetSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep() {
    _impl->SyncBodies(++_impl->World.Step);
    _impl->MarkMovedBodies();
    _impl->World.stepSimulation(Time::FixedDeltaTime(), 0, Time::FixedDeltaTime());
    _impl->WriteBack();
    _impl->CollectContacts();
    _impl->BuildEvents();
    _impl->Dispatch();
}

void PhysicsWorld::Sync() {
    _impl->SyncBodies();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _impl->World.setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics: layer collision between {} and {} is out of the range 0 to 31", a, b);
        return;
    }
    if (collide) {
        _layerMasks[a] |= (1u << b);
        _layerMasks[b] |= (1u << a);
    } else {
        _layerMasks[a] &= ~(1u << b);
        _layerMasks[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_layerMasks[a] & (1u << b)) != 0;
}

size_t PhysicsWorld::ContactPairCount() const {
    return _impl->Previous.size();
}

// ---- Registration ----

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
    if (rb->_body) return;
    PhysicsBody* body = _impl->NewBody();
    body->Rb = rb;
    body->Compound = std::make_unique<detail::CompoundShape>();
    _impl->AddPlaceholder(body);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb->Mass(), 1e-4f), nullptr, body->Compound.get());
    info.m_startWorldTransform = TransformPose(rb->GetTransform());
    info.m_friction = 0.6f;
    body->Object = std::make_unique<btRigidBody>(info);
    body->Object->setUserPointer(body);
    body->SyncedVersion = rb->GetTransform().Version();
    rb->_body = body;
    _impl->ApplyRigidbody(body);
    _impl->World.addRigidBody(body->Rigid(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->Rigid()->setLinearVelocity(ToBt(rb->_velocity));
    body->Rigid()->setAngularVelocity(ToBt(rb->_angularVelocity));

    // Colliders already in the world below this body now move with it.
    for (Collider* c : rb->GetGameObject()->GetComponentsInChildren<Collider>()) {
        if (!c->_registered || Impl::FindRigidbody(c) != rb) continue;
        RemoveCollider(c);
        AddCollider(c);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    PhysicsBody* body = rb->_body;
    if (!body) return;
    btRigidBody* r = body->Rigid();
    rb->_velocity = ToGlm(r->getLinearVelocity());
    rb->_angularVelocity = ToGlm(r->getAngularVelocity());
    rb->_body = nullptr;
    // A kept list: characters leave the world in play (eliminated, sunk in lava).
    std::vector<Collider*>& moving = _impl->Moving;
    moving.assign(body->Children.begin(), body->Children.end());
    for (auto& owned : _impl->Bodies) {
        if (owned->Solo && owned->Solo->_attachedRigidbody == rb) moving.push_back(owned->Solo);
    }
    for (Collider* c : moving) RemoveCollider(c);
    _impl->DeleteBody(body);
    // Colliders left enabled stay in the world: static, or under a rigid body further up.
    // Not while their object is being destroyed: they would go in only to come out again.
    for (Collider* c : moving) {
        if (c->IsActiveAndEnabled() && !c->GetGameObject()->IsBeingDestroyed()) AddCollider(c);
    }
}

void PhysicsWorld::RigidbodyChanged(Rigidbody* rb) {
    if (rb->_body) _impl->ApplyRigidbody(rb->_body);
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->_registered) return;
    ++_colliderAdds;
    c->_shape = c->CreateShape(c->GetTransform().LossyScale());
    c->_registered = true;
    c->_attachedRigidbody = Impl::FindRigidbody(c);
    if (c->_attachedRigidbody && !c->IsTrigger()) {
        _impl->AddChild(c->_attachedRigidbody->_body, c);
    } else {
        _impl->AddSolo(c);
    }
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->_registered) return;
    _impl->EndPairs(c);
    PhysicsBody* body = c->_body;
    if (body && body->Solo == c) {
        _impl->DeleteBody(body);
    } else if (body) {
        _impl->RemoveChild(body, c);
    }
    c->_body = nullptr;
    c->_registered = false;
    c->_attachedRigidbody = nullptr;
    c->_shape.reset();
}

void PhysicsWorld::ForgetCollider(Collider* c) {
    RemoveCollider(c);
    // Exits queued for a deleted collider still reach the other side through its Ref.
}

void PhysicsWorld::ColliderShapeChanged(Collider* c) {
    if (!c->_registered) return;
    RemoveCollider(c);
    AddCollider(c);
}

// ---- Queries ----

namespace {

bool QueryAccepts(const btCollisionObject* object, uint32_t layerMask, bool hitTriggers) {
    const PhysicsBody* body = BodyOf(object);
    if (!body || (body->Rb && body->HasPlaceholder)) return false;
    if (!hitTriggers && body->IsTrigger()) return false;
    const int layer = body->LayerSource()->Layer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world, uint32_t mask,
                bool triggers)
        : ClosestRayResultCallback(from, to), World(world), Mask(mask), Triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), Mask, Triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ChildIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsWorld& World;
    uint32_t Mask;
    bool Triggers;
    int ChildIndex = -1;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* query, const PhysicsWorld& world, uint32_t mask, bool triggers,
                    std::vector<Collider*>& out)
        : Query(query), World(world), Mask(mask), Triggers(triggers), Out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), Mask, Triggers);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (p.getDistance() > 0.0f) return 0;
        const bool firstIsQuery = w0->getCollisionObject() == Query;
        const PhysicsBody* body = BodyOf(firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!body) return 0;
        Collider* c = body->ColliderAt(firstIsQuery ? index1 : index0);
        if (c && std::find(Out.begin(), Out.end(), c) == Out.end()) Out.push_back(c);
        return 0;
    }
    const btCollisionObject* Query;
    const PhysicsWorld& World;
    uint32_t Mask;
    bool Triggers;
    std::vector<Collider*>& Out;
};

/// Collects every collider the swept sphere meets, once each at its first contact: it never
/// lowers the closest fraction, so Bullet reports each object on the path.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(uint32_t mask, bool triggers, float maxDistance, std::vector<RaycastHit>& out)
        : Mask(mask), Triggers(triggers), MaxDistance(maxDistance), Out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), Mask, Triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const PhysicsBody* body = BodyOf(result.m_hitCollisionObject);
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = body ? body->ColliderAt(child) : nullptr;
        if (!c) return m_closestHitFraction;
        const float distance = result.m_hitFraction * MaxDistance;
        glm::vec3 normal = ToGlm(result.m_hitNormalLocal);
        if (!normalInWorldSpace) {
            normal =
                ToGlm(result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        }
        for (RaycastHit& known : Out) {
            if (known.HitCollider != c) continue;
            if (distance < known.Distance) {
                known.Distance = distance;
                known.Point = ToGlm(result.m_hitPointLocal);
                known.Normal = normal;
            }
            return m_closestHitFraction;
        }
        RaycastHit hit;
        hit.HitCollider = c;
        hit.HitRigidbody = c->AttachedRigidbody();
        hit.Point = ToGlm(result.m_hitPointLocal);
        hit.Normal = normal;
        hit.Distance = distance;
        Out.push_back(hit);
        return m_closestHitFraction;
    }
    uint32_t Mask;
    bool Triggers;
    float MaxDistance;
    std::vector<RaycastHit>& Out;
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, RaycastHit& hit) {
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    Sync();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * maxDistance);
    RayCallback callback(from, to, *this, layerMask, hitTriggers);
    _impl->World.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const PhysicsBody* body = BodyOf(callback.m_collisionObject);
    hit.HitCollider = body ? body->ColliderAt(callback.ChildIndex) : nullptr;
    hit.HitRigidbody = hit.HitCollider ? hit.HitCollider->AttachedRigidbody() : nullptr;
    hit.Point = ToGlm(callback.m_hitPointWorld);
    hit.Normal = ToGlm(callback.m_hitNormalWorld);
    hit.Distance = callback.m_closestHitFraction * maxDistance;
    return hit.HitCollider != nullptr;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius > 0.0f)) return;
    Sync();
    btSphereShape shape(radius);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(&query, *this, layerMask, hitTriggers, out);
    _impl->World.contactTest(&query, callback);
}

void PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 float maxDistance, uint32_t layerMask, bool hitTriggers,
                                 std::vector<RaycastHit>& out) {
    out.clear();
    const float length = glm::length(direction);
    if (length < 1e-6f || !(radius > 0.0f) || !(maxDistance > 0.0f)) return;
    maxDistance = std::min(maxDistance, 1e6f);
    Sync();
    const glm::vec3 dir = direction / length;
    btSphereShape shape(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    SweepCallback callback(layerMask, hitTriggers, maxDistance, out);
    _impl->World.convexSweepTest(&shape, from, to, callback);
}

}  // namespace engine

namespace engine::detail {
btRigidBody* RigidOf(PhysicsBody* body) {
    return body->Rigid();
}
}  // namespace engine::detail
