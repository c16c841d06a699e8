/*
 * Drives a NavMeshAgent through a live Runtime and judges it by position, velocity and remaining
 * distance after simulated time. A Runtime is built before the game objects that live in it, and
 * an agent is given its destination before time is stepped. The checks cover arrival at the
 * stopping distance, three ways of halting on the way, and a kinematic agent shoving a crate
 * along. Halts are compared with exact equality, because a halted agent must not drift at all.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// Steps frames until the agent's velocity is exactly zero (as the glass-bridge run-up waits).
int FramesUntilStopped(Runtime& rt, NavMeshAgent* agent, int limit) {
    // The first frame is stepped before the velocity is looked at, so an agent that has not
    // started yet is not mistaken for one that has arrived. The result is the number of frames
    // stepped when the stop was seen, or -1 if no check within the limit saw one.
    rt.StepFrames(1);
    for (int i = 1; i < limit; ++i) {
        if (agent->Velocity() == glm::vec3(0.0f)) return i;
        rt.StepFrames(1);
    }
    return -1;
}
}  // namespace

TEST(NavMeshAgent, ArrivesWithinStoppingDistanceWithVelocityExactlyZero) {
    struct Case {
        float Stopping;
        bool Kinematic;
    } cases[] = {{0.0f, false}, {0.5f, false}, {0.0f, true}, {1.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.Stopping << " kinematic " << c.Kinematic);
        Runtime rt;
        auto* chick = GameObject::Create("Chick");
        chick->GetTransform().SetPosition({0, 0.25f, 0});
        if (c.Kinematic) {
            chick->AddComponent<Rigidbody>()->SetIsKinematic(true);
            chick->AddComponent<CapsuleCollider>();
        }
        auto* agent = chick->AddComponent<NavMeshAgent>();
        agent->SetSpeed(4.0f);
        agent->SetStoppingDistance(c.Stopping);
        ASSERT_TRUE(agent->SetDestination({6, 0, 8}));  // 10 units away on the ground

        // After one second at 4 units per second at most 4 of the 10 units are covered. Even with
        // a stopping distance of 1.5 there are 4.5 units to go, so the speed is sampled while
        // cruising.
        rt.StepSeconds(1.0f);
        EXPECT_GT(glm::length(agent->Velocity()), 3.9f);  // up to speed, not beyond
        EXPECT_LE(glm::length(agent->Velocity()), 4.0f + 1e-4f);
        const int frames = FramesUntilStopped(rt, agent, 600);
        ASSERT_GT(frames, 0);
        rt.StepFrames(3);  // let a kinematic body take its last MovePosition
        const glm::vec3 p = chick->GetTransform().Position();
        // Only x and z count: the agent stays at height 0.25 while the destination is at 0, and
        // that gap must not be taken for distance left.
        const float left = std::hypot(6.0f - p.x, 8.0f - p.z);
        EXPECT_LE(left, c.Stopping + 1e-3f);
        // With a stopping distance of 1.5 the agent must end between 1.45 and 1.501 units away.
        // With 0 this lower bound is -0.05, which a distance meets anyway, so the upper bound does
        // the work.
        EXPECT_GE(left, c.Stopping - 0.05f);  // braked, not overshot
        EXPECT_NEAR(agent->RemainingDistance(), left, 1e-4f);
        EXPECT_FLOAT_EQ(p.y, 0.25f);  // height is left to the ground
        EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
        // It faces where it went.
        EXPECT_GT(glm::dot(chick->GetTransform().Forward(), glm::normalize(glm::vec3(6, 0, 8))), 0.99f);
    }
}

TEST(NavMeshAgent, StoppingResettingAndDisablingHaltTheAgent) {
    Runtime rt;
    auto* chick = GameObject::Create("Chick");
    auto* agent = chick->AddComponent<NavMeshAgent>();
    agent->SetDestination({0, 0, 100});
    rt.StepSeconds(1.0f);
    const float z = chick->GetTransform().Position().z;
    EXPECT_GT(z, 1.0f);

    agent->SetIsStopped(true);
    rt.StepSeconds(1.0f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    // Stopping keeps the path, which is why SetIsStopped(false) below is enough to get moving
    // again without a new destination.
    EXPECT_TRUE(agent->HasPath());
    const float stoppedZ = chick->GetTransform().Position().z;
    rt.StepSeconds(0.5f);
    EXPECT_EQ(chick->GetTransform().Position().z, stoppedZ);

    agent->SetIsStopped(false);
    rt.StepSeconds(0.5f);
    EXPECT_GT(chick->GetTransform().Position().z, stoppedZ);
    agent->ResetPath();
    // Read with no step in between: ResetPath has to zero the velocity itself and not leave it to
    // the next frame. The same holds for SetEnabled(false) further down.
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    const float resetZ = chick->GetTransform().Position().z;
    rt.StepSeconds(0.5f);
    EXPECT_EQ(chick->GetTransform().Position().z, resetZ);

    agent->SetDestination({0, 0, 100});
    rt.StepSeconds(0.5f);
    agent->SetEnabled(false);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    const float disabledZ = chick->GetTransform().Position().z;
    rt.StepSeconds(0.5f);
    EXPECT_EQ(chick->GetTransform().Position().z, disabledZ);
    LogCapture log;
    // A disabled agent refuses the destination, returns false and logs an error that names its
    // object.
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Chick'"));
}

TEST(NavMeshAgent, AKinematicAgentPushesADynamicBodyOutOfItsWay) {
    Runtime rt;
    auto* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so the top face lies at y = 0.
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    auto* chick = GameObject::Create("Chick");
    chick->GetTransform().SetPosition({0, 1, 0});
    chick->AddComponent<Rigidbody>()->SetIsKinematic(true);
    chick->AddComponent<CapsuleCollider>();
    auto* agent = chick->AddComponent<NavMeshAgent>();
    auto* crate = GameObject::Create("Crate");
    // Halfway along the straight line from z = 0 to z = 6, so the agent cannot arrive without
    // meeting it.
    crate->GetTransform().SetPosition({0, 0.5f, 3});
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    agent->SetDestination({0, 1, 6});
    rt.StepSeconds(4.0f);
    EXPECT_NEAR(chick->GetTransform().Position().z, 6.0f, 1e-3f);
    // The crate began at z = 3 and must end beyond the agent's own centre, which shows it was
    // pushed ahead and not passed through.
    EXPECT_GT(crate->GetTransform().Position().z, 6.0f);
}
