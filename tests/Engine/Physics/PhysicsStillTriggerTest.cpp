// Bodies standing still in a trigger keep their overlap without it being worked out again;
// these check that anything which does change it is still heard.
#include "ContactRecorder.h"
#include "PhysicsFixtures.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;
using feathertest::ContactRecorder;
using feathertest::StepPhysics;

namespace {

using Lines = std::vector<std::string>;

// A 2 × 2 × 2 trigger at the origin, and a still body with a box "Inner" inside it and a
// ball "Outer" just off its corner (their bounds overlap the trigger's; the ball does not).
struct StillScene {
    GameObject* Zone = nullptr;
    ContactRecorder* ZoneLog = nullptr;
    GameObject* Body = nullptr;
    GameObject* Inner = nullptr;
    GameObject* Outer = nullptr;

    StillScene() {
        Physics::SetGravity({0, 0, 0});
        Zone = GameObject::Create("Zone");
        auto* box = Zone->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        ZoneLog = Zone->AddComponent<ContactRecorder>();
        Body = GameObject::Create("Body");
        Body->AddComponent<Rigidbody>();
        Inner = GameObject::Create("Inner", Body);
        Inner->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        Outer = GameObject::Create("Outer", Body);
        Outer->GetTransform().SetLocalPosition({1.45f, 1.45f, 0});
        Outer->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
};

}  // namespace

TEST(PhysicsStillTrigger, WhatChangesAStillOverlapIsHeardAndNothingElse) {
    enum class Change {
        Nothing,
        TeleportOut,
        ZoneMovedOntoOuter,
        FilterOutAndBack,
        DisableInnerCollider,
        DisableOuterCollider
    };
    struct Case {
        Change What;
        Lines Expected;
    } cases[] = {
        {Change::Nothing, {"trigger-enter Inner"}},
        {Change::TeleportOut, {"trigger-enter Inner", "trigger-exit Inner"}},
        // The still trigger itself moves, off the box and over the ball.
        {Change::ZoneMovedOntoOuter, {"trigger-enter Inner", "trigger-exit Inner", "trigger-enter Outer"}},
        {Change::FilterOutAndBack, {"trigger-enter Inner", "trigger-exit Inner", "trigger-enter Inner"}},
        // The compound loses a child: the stale contact must not turn into the ball's.
        {Change::DisableInnerCollider, {"trigger-enter Inner", "trigger-exit Inner"}},
        {Change::DisableOuterCollider, {"trigger-enter Inner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.What));
        Runtime rt;
        Physics::IgnoreLayerCollision(3, 0);
        StillScene scene;
        StepPhysics(rt, 30);
        ASSERT_EQ(scene.ZoneLog->Log, Lines{"trigger-enter Inner"});
        switch (c.What) {
            case Change::Nothing: break;
            case Change::TeleportOut: scene.Body->GetTransform().SetPosition({0, 0, 10}); break;
            case Change::ZoneMovedOntoOuter:
                scene.Zone->GetTransform().SetPosition({1.5f, 1.5f, 0});
                break;
            case Change::FilterOutAndBack:
                scene.Body->SetLayer(3);
                StepPhysics(rt, 5);
                scene.Body->SetLayer(0);
                break;
            case Change::DisableInnerCollider: scene.Inner->GetComponent<BoxCollider>()->SetEnabled(false); break;
            case Change::DisableOuterCollider: scene.Outer->GetComponent<SphereCollider>()->SetEnabled(false); break;
        }
        StepPhysics(rt, 60);
        EXPECT_EQ(scene.ZoneLog->Log, c.Expected);
        EXPECT_EQ(scene.ZoneLog->TriggerEnters - scene.ZoneLog->TriggerExits,
                  c.What == Change::TeleportOut || c.What == Change::DisableInnerCollider ? 0 : 1);
    }
}

TEST(PhysicsStillTrigger, ABodyThatStartsMovingAgainLeavesTheTrigger) {
    Runtime rt;
    StillScene scene;
    StepPhysics(rt, 100);  // long enough to stand still for many steps
    scene.Body->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    StepPhysics(rt, 40);
    EXPECT_EQ(scene.ZoneLog->Log, (Lines{"trigger-enter Inner", "trigger-exit Inner"}));
}

// A kinematic body nobody moves goes to sleep, like the static trigger around it; it is
// still inside, and only leaving is heard.
TEST(PhysicsStillTrigger, ASleepingKinematicBodyStaysInAStaticTriggerUntilItLeaves) {
    Runtime rt;
    StillScene scene;
    scene.Body->GetComponent<Rigidbody>()->SetIsKinematic(true);
    StepPhysics(rt, 100);
    EXPECT_EQ(scene.ZoneLog->Log, Lines{"trigger-enter Inner"}) << "standing still";
    for (int i = 0; i < 50; ++i) {
        scene.Body->GetTransform().Translate({0, 0, 0.001f});
        StepPhysics(rt, 1);
    }
    EXPECT_EQ(scene.ZoneLog->Log, Lines{"trigger-enter Inner"}) << "moved by hand within it";
    scene.Body->GetTransform().SetPosition({0, 0, 10});
    StepPhysics(rt, 5);
    EXPECT_EQ(scene.ZoneLog->Log, (Lines{"trigger-enter Inner", "trigger-exit Inner"}));
}
