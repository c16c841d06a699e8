#include "PhysicsFixtures.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using feathertest::MakeBox;
using feathertest::StepPhysics;

TEST(PhysicsQueries, RaycastHitsTheNearestAcceptedCollider) {
    struct Case {
        const char* Name;
        int NearLayer;
        bool NearIsTrigger;
        uint32_t Mask;
        bool HitTriggers;
        const char* Expected;
        float Distance;
    } cases[] = {
        {"nearest", 0, false, Physics::kAllLayers, true, "Near", 2.5f},
        {"mask skips the near layer", 5, false, ~(1u << 5), true, "Middle", 5.5f},
        {"triggers hit by default", 0, true, Physics::kAllLayers, true, "Near", 2.5f},
        {"triggers skipped on request", 0, true, Physics::kAllLayers, false, "Middle", 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        // Listed far first so creation order cannot fake "nearest".
        MakeBox("Far", {0, 0, 9}, false);
        MakeBox("Middle", {0, 0, 6}, false);
        auto* near = MakeBox("Near", {0, 0, 3}, false);
        near->SetLayer(c.NearLayer);
        near->GetComponent<BoxCollider>()->SetIsTrigger(c.NearIsTrigger);

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, c.Mask, hit, c.HitTriggers));
        EXPECT_EQ(hit.HitCollider->GetGameObject()->Name(), c.Expected);
        EXPECT_NEAR(hit.Distance, c.Distance, 1e-3f);
        EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.Point.z, c.Distance, 1e-3f);
    }
}

TEST(PhysicsQueries, RaycastMissesBeyondItsLengthAndSeesMovedObjectsAtOnce) {
    Runtime rt;
    auto* box = MakeBox("Box", {0, 0, 10}, false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 50.0f, Physics::kAllLayers, hit));
    box->GetTransform().SetPosition({0, 0, 3});  // no step in between
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
}

TEST(PhysicsQueries, RaycastReportsTheChildColliderAndItsRigidbody) {
    Runtime rt;
    Physics::SetGravity({0, 0, 0});
    auto* root = GameObject::Create("Root");
    auto* rb = root->AddComponent<Rigidbody>();
    auto* a = GameObject::Create("A", root);
    a->GetTransform().SetLocalPosition({-3, 0, 5});
    a->AddComponent<BoxCollider>();
    auto* b = GameObject::Create("B", root);
    b->GetTransform().SetLocalPosition({3, 0, 5});
    b->AddComponent<BoxCollider>();
    StepPhysics(rt, 1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitCollider->GetGameObject(), b);
    EXPECT_EQ(hit.HitRigidbody, rb);
}

TEST(PhysicsQueries, OverlapSphereFindsWhatTouchesIt) {
    Runtime rt;
    MakeBox("Inside", {0, 0, 0}, false);
    MakeBox("Touching", {1.4f, 0, 0}, false);
    MakeBox("Away", {4, 0, 0}, false);
    auto* masked = MakeBox("Masked", {0, 0, 1.2f}, false);
    masked->SetLayer(7);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->GetGameObject()->Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)),
              (std::vector<std::string>{"Inside", "Masked", "Touching"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1u << 7))),
              (std::vector<std::string>{"Inside", "Touching"}));
    EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 1.0f).empty());
}

TEST(PhysicsQueries, LayerNamesAndMasks) {
    Physics::SetLayerName(8, "Character");
    Physics::SetLayerName(9, "Ground");
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Ground"), 9);
    EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Physics::LayerToName(8), "Character");
    LogCapture log;
    EXPECT_EQ(Physics::GetMask({"Character", "Ground", "Nowhere"}), (1u << 8) | (1u << 9));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nowhere\""));
    Physics::SetLayerName(40, "Broken");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 40"));
}
