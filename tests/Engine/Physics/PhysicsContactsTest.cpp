/*
 * Steps small physics scenes and checks which contact and trigger callbacks reach each side, how
 * often and in what order. ContactRecorder components collect the events while StepPhysics
 * advances a fixed number of steps, and positions confirm that bodies really rested, fell through
 * or were pushed. A recorder is attached before the steps whose events it should hear. Layer rules
 * and gravity are set after the Runtime exists and before the first step, so they hold from the
 * start of the scene.
 */
#include "ContactRecorder.h"
#include "PhysicsFixtures.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;
using feathertest::ContactRecorder;
using feathertest::MakeBox;
using feathertest::MakeGround;
using feathertest::StepPhysics;

// Both bodies carry a recorder because one contact must be reported once to each side, with Other
// and the normal seen from that side.
TEST(PhysicsContacts, ABoxLandsOnTheGroundAndStays) {
    Runtime rt;
    auto* ground = MakeGround();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    auto* box = MakeBox("Box", {0, 2, 0});
    auto* boxLog = box->AddComponent<ContactRecorder>();

    StepPhysics(rt, 100);
    EXPECT_EQ(boxLog->Enters, 1);
    EXPECT_EQ(groundLog->Enters, 1);
    EXPECT_EQ(boxLog->Exits, 0);
    // The box is one unit high, so its centre rests 0.5 above the ground; the tolerance leaves
    // room for slight penetration or a gap.
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(boxLog->Last.Other, ground);
    EXPECT_EQ(groundLog->Last.Other, box);
    // The normal points from the other body toward the receiver.
    EXPECT_GT(boxLog->Last.Normal[1], 0.9f);
    EXPECT_LT(groundLog->Last.Normal[1], -0.9f);

    // Resting: one Stay per step on each side, nothing else.
    const int stays = boxLog->Stays;
    // Ten more steps must add exactly ten stays and no second enter, so a resting contact may not
    // flicker.
    StepPhysics(rt, 10);
    EXPECT_EQ(boxLog->Stays, stays + 10);
    EXPECT_EQ(boxLog->Enters, 1);
    EXPECT_EQ(boxLog->Log, (std::vector<std::string>{"enter Ground"}));
}

// Every way a contact can end reports one Exit to the side still in the world.
TEST(PhysicsContacts, EndingAContactReportsOneExit) {
    enum class End { Lift, Deactivate, Destroy, DisableCollider };
    // BoxExits is what the box hears during the steps after the ending, and GroundSees is the last
    // entry in the ground's log. A box that is deactivated hears nothing in those steps, while one
    // that is lifted or loses its collider is still in the world and hears its own exit.
    struct Case {
        End How;
        int BoxExits;
        const char* GroundSees;
    } cases[] = {
        {End::Lift, 1, "exit Box"},
        {End::Deactivate, 0, "exit Box"},
        {End::Destroy, 0, "exit <gone>"},
        {End::DisableCollider, 1, "exit Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.How));
        Runtime rt;
        auto* ground = MakeGround();
        auto* groundLog = ground->AddComponent<ContactRecorder>();
        // The bottom starts 0.1 above the ground, so the contact is made well within the 30 steps.
        auto* box = MakeBox("Box", {0, 0.6f, 0});
        auto* boxLog = box->AddComponent<ContactRecorder>();
        StepPhysics(rt, 30);
        ASSERT_EQ(groundLog->Enters, 1);

        switch (c.How) {
            case End::Lift:
                box->GetTransform().SetPosition({0, 5, 0});
                // Without its falling speed the box stays far above the ground for the five steps
                // that follow, so no second enter can blur the count.
                box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
                break;
            case End::Deactivate: box->SetActive(false); break;
            case End::Destroy: GameObject::Destroy(box); break;
            case End::DisableCollider: box->GetComponent<BoxCollider>()->SetEnabled(false); break;
        }
        // Read after the ending was applied, so only exits delivered by the coming steps are
        // counted. The recorder goes with a destroyed box, so its pointer is not followed in that
        // case, here or below.
        const int boxExitsBefore = c.How == End::Destroy ? 0 : boxLog->Exits;
        StepPhysics(rt, 5);
        EXPECT_EQ(groundLog->Exits, 1);
        EXPECT_EQ(groundLog->Log.back(), c.GroundSees);
        if (c.How != End::Destroy) {
            EXPECT_EQ(boxLog->Exits - boxExitsBefore, c.BoxExits);
        }
        EXPECT_EQ(groundLog->Enters, 1);
    }
}

TEST(PhysicsContacts, AReactivatedBodyEntersAgain) {
    Runtime rt;
    auto* ground = MakeGround();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    auto* box = MakeBox("Box", {0, 0.6f, 0});
    StepPhysics(rt, 20);
    box->SetActive(false);
    StepPhysics(rt, 5);
    box->SetActive(true);
    StepPhysics(rt, 20);
    // The whole log is compared: leaving and returning must give one exit and one fresh enter, not
    // a continued contact.
    EXPECT_EQ(groundLog->Log, (std::vector<std::string>{"enter Box", "exit Box", "enter Box"}));
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST(PhysicsContacts, ATriggerReportsEnterAndExitOnceEvenToADisabledComponent) {
    Runtime rt;
    // Without gravity the ball keeps to the x axis at constant speed, so its position follows from
    // the step count alone.
    Physics::SetGravity({0, 0, 0});
    auto* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();

    auto* ball = GameObject::Create("Ball");
    ball->GetTransform().SetPosition({-4, 0, 0});
    // At 5 units per second and 0.02 seconds per step the ball covers 0.1 per step: 40 steps take
    // it from -4 to 0, and 60 more to 6. The zone reaches from -1 to 1.
    ball->AddComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    ball->AddComponent<SphereCollider>();
    auto* ballLog = ball->AddComponent<ContactRecorder>();

    StepPhysics(rt, 40);  // at x = 0, inside
    EXPECT_EQ(zoneLog->TriggerEnters, 1);
    EXPECT_EQ(ballLog->TriggerEnters, 1);
    EXPECT_EQ(zoneLog->TriggerExits, 0);
    // A character that disabled itself on entering still hears it leave.
    ballLog->SetEnabled(false);
    StepPhysics(rt, 60);  // well past the zone
    EXPECT_EQ(zoneLog->Log, (std::vector<std::string>{"trigger-enter Ball", "trigger-exit Ball"}));
    EXPECT_EQ(ballLog->Log, (std::vector<std::string>{"trigger-enter Zone", "trigger-exit Zone"}));
    // Overlaps with a trigger go to the trigger callbacks alone, never to the collision ones as
    // well.
    EXPECT_EQ(ballLog->Enters + zoneLog->Enters, 0);
    // A trigger never pushes.
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().x, 5.0f, 1e-3f);
}

// Neither side is dynamic here, yet the overlap must still be reported because one of them is a
// trigger.
TEST(PhysicsContacts, AKinematicBodyReachesAStaticTrigger) {
    Runtime rt;
    auto* finish = GameObject::Create("Finish Line");
    auto* line = finish->AddComponent<BoxCollider>();
    line->SetIsTrigger(true);
    line->SetSize({10, 2, 1});
    finish->GetTransform().SetPosition({0, 1, 5});
    auto* finishLog = finish->AddComponent<ContactRecorder>();
    auto* runner = MakeBox("Runner", {0, 1, 0});
    runner->GetComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 50; ++i) {
        // The runner moves 0.2 per step and ends at z = 10. The line fills z from 4.5 to 5.5, so
        // the runner is inside for several steps and cannot skip over it.
        runner->GetComponent<Rigidbody>()->MovePosition({0, 1, 0.2f * static_cast<float>(i + 1)});
        StepPhysics(rt, 1);
    }
    EXPECT_EQ(finishLog->Log, (std::vector<std::string>{"trigger-enter Runner", "trigger-exit Runner"}));
}

TEST(PhysicsContacts, LayersIgnoredByTheMatrixDoNotCollide) {
    struct Case {
        bool Ignore;
        bool Lands;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ignore);
        Runtime rt;
        Physics::IgnoreLayerCollision(8, 9, c.Ignore);
        // Set as (8, 9) and read as (9, 8): the matrix must not care about the order of the
        // layers.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), c.Ignore);
        auto* ground = MakeGround();
        ground->SetLayer(9);
        auto* groundLog = ground->AddComponent<ContactRecorder>();
        auto* box = MakeBox("Box", {0, 1, 0});
        box->SetLayer(8);
        StepPhysics(rt, 60);
        const float y = box->GetTransform().Position().y;
        if (c.Lands) {
            EXPECT_NEAR(y, 0.5f, 0.03f);
            EXPECT_EQ(groundLog->Enters, 1);
        } else {
            // Starting at y = 1, the box gets this low only by falling straight through the
            // ground.
            EXPECT_LT(y, -3.0f);
            EXPECT_EQ(groundLog->Enters, 0);
        }
    }
}

TEST(PhysicsContacts, ChangingALayerAtRunTimeTakesEffect) {
    Runtime rt;
    // The rule is in place before anything is on layer 3, so the box first lands as usual and only
    // its later change of layer brings the rule into play.
    Physics::IgnoreLayerCollision(3, 0);
    MakeGround();
    auto* box = MakeBox("Box", {0, 0.6f, 0});
    StepPhysics(rt, 20);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
    box->SetLayer(3);  // like a glass pane that turns "Non Walkable"
    StepPhysics(rt, 40);
    // The box was already resting, so the change must end a live contact and not merely prevent
    // new ones.
    EXPECT_LT(box->GetTransform().Position().y, -1.0f);
}

TEST(PhysicsContacts, ChildCollidersMoveWithTheirRigidbodyAsOneBody) {
    Runtime rt;
    MakeGround();
    auto* root = GameObject::Create("Character");
    root->GetTransform().SetPosition({0, 3, 0});
    // The two colliders sit at x = 0 and x = 2, off balance around the root. With rotation frozen
    // the body lands level and the heights below can be worked out.
    root->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* rootLog = root->AddComponent<ContactRecorder>();
    auto* feet = GameObject::Create("Feet", root);
    feet->GetTransform().SetLocalPosition({0, 1, 0});
    feet->AddComponent<BoxCollider>();
    auto* side = GameObject::Create("Side", root);
    side->GetTransform().SetLocalPosition({2, 1, 0});
    side->AddComponent<SphereCollider>();

    StepPhysics(rt, 120);
    // The lowest child rests on the ground: the box bottom is 0.5 below its centre.
    EXPECT_NEAR(root->GetTransform().Position().y, -0.5f, 0.03f);
    EXPECT_NEAR(feet->GetTransform().Position().y, 0.5f, 0.03f);
    // Both children touch the ground; the rigid body's object hears both.
    EXPECT_EQ(rootLog->Enters, 2);
    // One rigid body but two pairs: contacts are counted for each collider, not for each body.
    EXPECT_EQ(rt.FindSystem<PhysicsWorld>()->ContactPairCount(), 2u);
}

namespace {
// Starts from the body's current position in each fixed step, so the moves add up: 75 steps of
// 0.06 make 4.5 units.
struct Pusher final : Component {
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->Position() + glm::vec3(0.06f, 0, 0));
    }
};
}  // namespace

TEST(PhysicsContacts, AKinematicMovePositionPushesADynamicBody) {
    Runtime rt;
    MakeGround();
    auto* pusher = MakeBox("Pusher", {0, 0.5f, 0});
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    pusher->AddComponent<Pusher>();
    // The facing sides are 0.6 apart at the start, which the pusher closes in ten steps before it
    // begins to push.
    auto* crate = MakeBox("Crate", {1.6f, 0.5f, 0});
    auto* crateLog = crate->AddComponent<ContactRecorder>();

    StepPhysics(rt, 75);  // the pusher travels 4.5 units
    EXPECT_NEAR(pusher->GetTransform().Position().x, 4.5f, 1e-3f);
    EXPECT_NEAR(pusher->GetTransform().Position().y, 0.5f, 1e-3f);
    // The pusher's front face ends at x = 5, so a crate it had passed through or left behind would
    // not be out here.
    EXPECT_GT(crate->GetTransform().Position().x, 4.9f);
    // Searched for and not compared whole, since the crate also touches the ground and logs that
    // too.
    EXPECT_NE(std::find(crateLog->Log.begin(), crateLog->Log.end(), "enter Pusher"), crateLog->Log.end());
}

namespace {
struct DeactivateOnEnter final : Component {
    // Takes the other body out of the world from inside the callback, while contacts of the same
    // step may still be waiting to be delivered.
    void OnCollisionEnter(const Collision& c) override { c.Other->SetActive(false); }
};
}  // namespace

TEST(PhysicsContacts, AHandlerMayDeactivateWhatItTouches) {
    Runtime rt;
    auto* ground = MakeGround();
    ground->AddComponent<DeactivateOnEnter>();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    // Both boxes start at the same height and so land together; removing the first must not lose
    // the second's events.
    auto* a = MakeBox("A", {-2, 0.6f, 0});
    auto* b = MakeBox("B", {2, 0.6f, 0});
    StepPhysics(rt, 10);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // Each removed box still owes the ground one exit, although it was deactivated during its own
    // enter.
    EXPECT_EQ(groundLog->Exits, 2);
}

TEST(PhysicsContacts, ContactsOfOneStepArriveInTheOrderTheCollidersWereMade) {
    // Where colliders sit in memory changes with everything else a run allocates; a replay of
    // the run must still hear two runners crossing the line in the same step in one order.
    Runtime rt;
    Physics::SetGravity({0, 0, 0});
    auto* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    // Spans x from -20 to 20, wide enough for the runners at x from -12 to 6 to enter side by
    // side.
    box->SetSize({40, 2, 2});
    box->SetIsTrigger(true);
    auto* log = zone->AddComponent<ContactRecorder>();

    // Fillers made first and then freed, so the runners made after them likely take their
    // (lower) addresses while those made before them keep higher ones.
    std::vector<GameObject*> fillers;
    for (int i = 0; i < 6; ++i) fillers.push_back(MakeBox("Filler" + std::to_string(i), {0, 50, 10.0f * i}));
    std::vector<GameObject*> runners;
    for (int i = 0; i < 3; ++i) runners.push_back(MakeBox("Early" + std::to_string(i), {3.0f * i, 0, -10}));
    for (auto* filler : fillers) GameObject::Destroy(filler);
    StepPhysics(rt, 1);
    // The late runners stand at x = -12, -9 and -6, left of the early ones at 0, 3 and 6. An order
    // taken from position along x would put them first, so the expected log can't come about that
    // way.
    for (int i = 0; i < 3; ++i)
        runners.push_back(MakeBox("Late" + std::to_string(i), {3.0f * i - 12, 0, -10}));
    StepPhysics(rt, 1);
    for (auto* runner : runners) {
        glm::vec3 p = runner->GetTransform().Position();
        runner->GetComponent<Rigidbody>()->SetIsKinematic(true);
        // Every runner goes from z = -10 to z = 0 in the same step, so all six enters fall
        // together and only the ordering rule decides the log.
        runner->GetComponent<Rigidbody>()->MovePosition({p.x, 0, 0});
    }
    StepPhysics(rt, 2);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"trigger-enter Early0", "trigger-enter Early1",
                                                  "trigger-enter Early2", "trigger-enter Late0",
                                                  "trigger-enter Late1", "trigger-enter Late2"}));
}

// The step passes over pairs of solids where neither side is dynamic; a body that turns
// dynamic must then meet what it already overlaps, without moving first.
TEST(PhysicsContacts, ABodyTurnedDynamicMeetsWhatItAlreadyOverlaps) {
    struct Case {
        const char* Name;
        bool OtherIsKinematic;
    } cases[] = {{"a static block", false}, {"a kinematic block", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        Physics::SetGravity({0, 0, 0});
        // Kinematic before it has a shape, as a template builds a walker.
        auto kinematicBox = [](const char* name, glm::vec3 at) {
            auto* object = GameObject::Create(name);
            object->GetTransform().SetPosition(at);
            object->AddComponent<Rigidbody>()->SetIsKinematic(true);
            object->AddComponent<BoxCollider>();
            return object;
        };
        auto* block =
            c.OtherIsKinematic ? kinematicBox("Block", {0, 0, 0}) : MakeBox("Block", {0, 0, 0}, false);
        // The centres are 0.7 apart and the boxes one unit wide, so they overlap by 0.3 from the
        // start.
        auto* box = kinematicBox("Box", {0.7f, 0, 0});
        auto* boxLog = box->AddComponent<ContactRecorder>();
        // Nudged back and forth, so it stays awake among the moving bodies the whole time.
        for (int i = 0; i < 10; ++i) {
            box->GetTransform().SetPosition({0.7f + (i % 2 ? 1e-4f : 0.0f), 0, 0});
            StepPhysics(rt, 1);
        }
        // Ten steps of overlap must stay silent while neither body is dynamic; this also makes the
        // enter checked below the first one.
        ASSERT_EQ(boxLog->Enters, 0) << "kinematic against " << c.Name;

        box->GetComponent<Rigidbody>()->SetIsKinematic(false);
        StepPhysics(rt, 30);
        // Stops the test before front() would be called on an empty log.
        ASSERT_FALSE(boxLog->Log.empty());
        EXPECT_EQ(boxLog->Log.front(), "enter Block");
        EXPECT_GT(box->GetTransform().Position().x, 0.95f) << "pushed out of the overlap";
        // The block must not give way, so the whole correction falls to the box: full separation
        // is at x = 1, and 0.95 allows for a little overlap left over.
        EXPECT_NEAR(block->GetTransform().Position().x, 0.0f, 1e-6f);
    }
}
