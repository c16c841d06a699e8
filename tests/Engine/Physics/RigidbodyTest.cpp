/*
 * Checks how a rigid body turns forces, constraints, drag and hand-made moves into motion, and
 * what becomes of its colliders when the body goes away. A test sets up components, advances in
 * steps of 0.02 s and then reads velocities, transforms or ray hits, with tolerances that leave
 * room for the solver. Where exact agreement with Bullet matters, a bare Bullet body is fed the
 * same poses next to the engine's own and the two velocities are compared bit by bit. The Runtime
 * comes first in each scene, because objects, gravity and time scale are set up within it.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "ContactRecorder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "PhysicsFixtures.h"

using namespace engine;
using feathertest::MakeBox;
using feathertest::MakeGround;
using feathertest::StepPhysics;

TEST(Rigidbody, ForceModesChangeVelocityByTheirOwnRule) {
    // Impulse and Force are divided by the mass, the other two are not; Force and Acceleration
    // also count the step time. So 2 / 2 = 1, then 2, then 100 / 2 × 0.02 = 1, then 50 × 0.02 = 1.
    struct Case {
        ForceMode Mode;
        glm::vec3 Push;
        float ExpectedVx;  // mass 2, one 0.02 s step
    } cases[] = {
        {ForceMode::Impulse, {2, 0, 0}, 1.0f},
        {ForceMode::VelocityChange, {2, 0, 0}, 2.0f},
        {ForceMode::Force, {100, 0, 0}, 1.0f},
        {ForceMode::Acceleration, {50, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Mode));
        Runtime rt;
        auto* ball = GameObject::Create("Ball");
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->SetMass(2.0f);
        rb->SetUseGravity(false);
        ball->AddComponent<SphereCollider>();
        rb->AddForce(c.Push, c.Mode);
        StepPhysics(rt, 1);
        EXPECT_NEAR(rb->Velocity().x, c.ExpectedVx, 1e-3f);
        // A force lasts one step only; velocity then stays.
        StepPhysics(rt, 1);
        EXPECT_NEAR(rb->Velocity().x, c.ExpectedVx, 1e-3f);
    }
}

TEST(Rigidbody, AJumpImpulseRisesAndFallsBackUnderGravity) {
    Runtime rt;
    MakeGround();
    auto* chick = MakeBox("Chick", {0, 0.5f, 0});
    auto* rb = chick->GetComponent<Rigidbody>();
    // Lets the box come to rest on the slab, so that the jump starts from a settled contact.
    StepPhysics(rt, 10);
    rb->AddForce({0, 4, 0}, ForceMode::Impulse);  // mass 1: 4 units/s up
    float top = 0.0f;
    // 100 steps are 2 s, while the flight takes about 2 × 4 / 9.81 ≈ 0.82 s, so the box has landed
    // before the last check.
    for (int i = 0; i < 100; ++i) {
        StepPhysics(rt, 1);
        top = std::max(top, chick->GetTransform().Position().y);
    }
    // v² / 2g = 16 / 19.62 ≈ 0.82 above the start.
    EXPECT_NEAR(top, 0.5f + 0.82f, 0.06f);
    EXPECT_NEAR(chick->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    Runtime rt;
    MakeGround();
    // A capsule character with frozen rotation is shoved sideways near its top: it slides
    // but stays upright.
    auto* chick = GameObject::Create("Chick");
    chick->GetTransform().SetPosition({0, 1.0f, 0});
    auto* rb = chick->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    chick->AddComponent<CapsuleCollider>();
    auto* floater = MakeBox("Floater", {5, 3, 0});
    // Only height is frozen, against the gravity that is still on for this body.
    floater->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
    StepPhysics(rt, 5);
    rb->SetVelocity({3, 0, 0});
    // A spin about z would tip the capsule over if rotation were free.
    rb->AddTorque({0, 0, 50}, ForceMode::Impulse);
    StepPhysics(rt, 30);
    const glm::quat r = chick->GetTransform().Rotation();
    // A w of 1 or -1 both mean no rotation at all, hence the absolute value.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-4f);
    // Without friction 0.6 s at 3 units/s would cover 1.8; the low bound leaves room for the
    // ground slowing it down.
    EXPECT_GT(chick->GetTransform().Position().x, 0.5f);
    EXPECT_NEAR(floater->GetTransform().Position().y, 3.0f, 1e-4f);
    // Setting velocity along a frozen axis does nothing.
    floater->GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    // Read back with no step in between, so the setter itself has to drop the frozen part; that is
    // why zero can be compared exactly.
    EXPECT_EQ(floater->GetComponent<Rigidbody>()->Velocity().y, 0.0f);
    // FreezeRotation is the three rotation flags together, and is spelled out as such.
    EXPECT_EQ(ToString(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation),
              "FreezePositionY|FreezeRotationX|FreezeRotationY|FreezeRotationZ");
}

TEST(Rigidbody, DragSlowsABodyDown) {
    Runtime rt;
    auto* ball = MakeBox("Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(1.0f);
    rb->SetVelocity({10, 0, 0});
    // Fifty steps make one second, after which 10 / 1.02^50 ≈ 3.72 units/s are left.
    StepPhysics(rt, 50);
    // Each step keeps 1 / (1 + drag × dt) of the speed.
    EXPECT_NEAR(rb->Velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST(Rigidbody, AHandMovedDynamicBodyIsTeleportedAndKeepsFalling) {
    Runtime rt;
    Physics::SetGravity({0, -10, 0});
    auto* box = MakeBox("Box", {0, 10, 0});
    StepPhysics(rt, 10);
    // Ten steps at 10 units/s² give about -2 here. It is kept to show that the teleport below does
    // not reset the fall.
    const float vy = box->GetComponent<Rigidbody>()->Velocity().y;
    box->GetTransform().SetPosition({3, 20, 0});
    StepPhysics(rt, 1);
    EXPECT_NEAR(box->GetTransform().Position().x, 3.0f, 1e-4f);
    // Gravity is added to the velocity before the position moves: -2 - 0.2 = -2.2, and 20 - 2.2 ×
    // 0.02 = 19.956.
    EXPECT_NEAR(box->GetTransform().Position().y, 20.0f + (vy - 0.2f) * 0.02f, 1e-3f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->Velocity().y, vy);
}

TEST(Rigidbody, ATimeScaleOfZeroFreezesTheWorld) {
    Runtime rt;
    auto* box = MakeBox("Box", {0, 10, 0});
    Time::SetTimeScale(0.0f);
    StepPhysics(rt, 20);
    // Compared exactly: the frames run, but not even a tiny fall may come of them.
    EXPECT_EQ(box->GetTransform().Position().y, 10.0f);
    Time::SetTimeScale(1.0f);
    StepPhysics(rt, 20);
    EXPECT_LT(box->GetTransform().Position().y, 10.0f);
}

// Tearing down a body with colliders puts none of them back into the world on the way out;
// taking the body alone away (component destroyed, or disabled) still leaves them static.
TEST(Rigidbody, TeardownPutsNoColliderBackWhileRemovingTheBodyAloneKeepsThem) {
    // Each character brings two colliders under one body: its own box and the sphere of its child.
    // The counts below rest on that.
    auto buildCrowd = [](int count) {
        std::vector<GameObject*> characters;
        for (int i = 0; i < count; ++i) {
            auto* character = MakeBox("Character", {static_cast<float>(i) * 2.0f, 1, 0});
            auto* hat = GameObject::Create("Hat", character);
            hat->AddComponent<SphereCollider>();
            characters.push_back(character);
        }
        return characters;
    };
    {
        Runtime rt;
        buildCrowd(5);
        StepPhysics(rt, 1);
        // A running total of additions, not the number of colliders present, so a collider that is
        // taken out and put back shows up in it. Here it is 5 × 2 = 10.
        const uint64_t before = PhysicsWorld::Find()->ColliderAdds();
        EXPECT_EQ(before, 10u);
        for (const auto& root : SceneManager::GetActiveScene()->RootObjects())
            GameObject::Destroy(root.get());
        StepPhysics(rt, 1);
        EXPECT_EQ(PhysicsWorld::Find()->ColliderAdds(), before) << "destruction re-added colliders";
    }
    {
        Runtime rt;
        const std::vector<GameObject*> characters = buildCrowd(2);
        StepPhysics(rt, 1);
        const uint64_t before = PhysicsWorld::Find()->ColliderAdds();
        // The two ways to lose a body while its object lives on: the component is switched off, or
        // it is destroyed.
        characters[0]->GetComponent<Rigidbody>()->SetEnabled(false);
        GameObject::Destroy(characters[1]->GetComponent<Rigidbody>());
        StepPhysics(rt, 1);
        // Both bodies' colliders are added once more, now without a body: 2 × 2 = 4 on top of the
        // first 4.
        EXPECT_EQ(PhysicsWorld::Find()->ColliderAdds(), before + 4)
            << "each body's two colliders stay, as static";
        RaycastHit hit;
        // The first character stands at x = 0 and y = 1, so a ray straight down from y = 10 passes
        // through its box.
        EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f)) << "the static box is still hit";
    }
}

namespace {
// Components are passed by name because Bullet's quaternion takes w last, while glm's constructor
// takes it first.
btTransform PoseOf(const glm::quat& q, const glm::vec3& p) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}
// Stricter than ==: 0 and -0 count as different. The cast needs both sides to be 32 bits wide, so
// this builds only while Bullet uses single precision.
bool SameBits(const glm::vec3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    }
    return true;
}
}  // namespace

// The velocity of a kinematic body walking straight is worked out the short way; it must come
// out bit for bit as Bullet's own, or pushes and replays drift. The body leans a little, so
// the spin Bullet derives from two equal bases is not exactly zero.
TEST(Rigidbody, AKinematicBodysVelocityIsBulletsOwnBitForBit) {
    // Walk moves the body through MovePosition; TurnAndWalk adds MoveRotation. TurnByHand writes
    // the Transform's rotation and does not move, so it must count as a teleport and not as spin.
    enum class Act { Walk, TurnAndWalk, TurnByHand };
    struct Case {
        const char* Name;
        Act (*At)(int step);
    } cases[] = {
        {"straight", [](int) { return Act::Walk; }},
        {"turning all along", [](int) { return Act::TurnAndWalk; }},
        {"turning in bursts", [](int step) { return step % 10 < 3 ? Act::TurnAndWalk : Act::Walk; }},
        {"turned by hand now and then", [](int step) { return step % 9 == 4 ? Act::TurnByHand : Act::Walk; }},
    };
    // Has to equal the step used by StepPhysics, since Bullet divides the change of pose by it.
    const float dt = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        Physics::SetGravity({0, 0, 0});
        auto* walker = GameObject::Create("Walker");
        Transform& t = walker->GetTransform();
        float heading = 37.0f;
        t.SetPosition({1.3f, 0.2f, -4.1f});
        t.SetRotation(Transform::Euler({13.0f, heading, 5.0f}));
        auto* rb = walker->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        walker->AddComponent<CapsuleCollider>();

        // Never enters a world. With no motion state, saveKinematicState uses the world transform
        // set by hand below.
        btRigidBody reference(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr));
        btTransform pose = PoseOf(t.Rotation(), t.Position());
        reference.setWorldTransform(pose);
        // Bullet takes this transform as the previous pose. Starting it equal to the world
        // transform makes the first velocity that of the first move alone.
        reference.setInterpolationWorldTransform(pose);
        int walks = 0;
        for (int step = 0; step < 40; ++step) {
            const Act act = c.At(step);
            if (act != Act::Walk) heading += 7.0f;
            const glm::quat turn = Transform::Euler({13.0f, heading, 5.0f});
            if (act == Act::TurnByHand) {
                t.SetRotation(turn);
                pose = PoseOf(t.Rotation(), t.Position());
                // Moves the previous pose along as well, so the jump in rotation gives the
                // reference no spin from the turn.
                reference.setInterpolationWorldTransform(pose);
            } else {
                if (act == Act::TurnAndWalk) {
                    rb->MoveRotation(turn);
                    const glm::quat q = glm::normalize(turn);  // as MoveRotation keeps it
                    pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
                }
                // Worked out once and given to both bodies, so that no rounding difference can
                // come from the input.
                const glm::vec3 to = rb->Position() + glm::vec3(0.0131f, 0.0f, 0.0417f);
                rb->MovePosition(to);
                pose.setOrigin(btVector3(to.x, to.y, to.z));
                ++walks;
            }
            StepPhysics(rt, 1);
            // The new pose must be set before saving: saveKinematicState derives the velocity from
            // previous to current pose and then makes the current one the previous.
            reference.setWorldTransform(pose);
            reference.saveKinematicState(dt);
            ASSERT_TRUE(SameBits(rb->Velocity(), reference.getLinearVelocity())) << "step " << step;
            ASSERT_TRUE(SameBits(rb->AngularVelocity(), reference.getAngularVelocity())) << "step " << step;
        }
        // Steps turned by hand do not move. In the last case these are steps 4, 13, 22 and 31, so
        // 36 walks remain and z ends near -4.1 + 1.50 = -2.60.
        EXPECT_NEAR(t.Position().z, -4.1f + 0.0417f * static_cast<float>(walks), 1e-3f);
    }
}

// A kinematic bar turned by hand lies where it was turned, each time: turned again to a
// rotation it had before, and kept in one rotation while it moves.
TEST(Rigidbody, AKinematicBodyTurnedByHandIsMetWhereItNowLies) {
    Runtime rt;
    Physics::SetGravity({0, 0, 0});
    auto* bar = GameObject::Create("Bar");
    bar->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bar->AddComponent<BoxCollider>()->SetSize({4.0f, 0.2f, 0.2f});
    Transform& t = bar->GetTransform();
    // Includes the same heading at another place, a return to an earlier heading, and 180, which
    // lies along x just as 0 does.
    const struct {
        float Heading;  // degrees about y; 0 lays the bar along x
        float X;        // where the bar stands
        bool AlongX;
    } turns[] = {
        {0, 0, true}, {90, 0, false}, {90, 0.5f, false}, {0, 0.5f, true}, {90, 0, false}, {180, 0, true},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.Heading);
        t.SetPosition({turn.X, 0, 0});
        t.SetRotation(Transform::Euler({0, turn.Heading, 0}));
        StepPhysics(rt, 1);
        // A ray down the z axis 1.5 from the bar's middle meets it only while it lies along x.
        RaycastHit hit;
        EXPECT_EQ(turn.AlongX, Physics::Raycast({turn.X + 1.5f, 0, 5}, {0, 0, -1}, hit, 10.0f));
        // The counterpart ray runs along x at z = 1.5 and meets the bar only while it lies along
        // z. With both rays, a bar left in its old pose fails, as does one that is missing.
        EXPECT_EQ(!turn.AlongX, Physics::Raycast({turn.X + 5, 0, 1.5f}, {-1, 0, 0}, hit, 10.0f));
    }
}
