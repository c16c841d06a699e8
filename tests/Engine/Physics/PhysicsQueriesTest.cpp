/*
 * Checks that ray casts, sphere overlaps and sphere sweeps find the right colliders, and that
 * layer names map to mask bits. The scene tests start a Runtime, place unit boxes and query them;
 * just one of them steps physics first, so a collider has to be visible to queries as soon as it
 * is made. The expected distances come from the boxes' half size of 0.5. Longer result lists are
 * compared by sorted name, so their order is not part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "PhysicsFixtures.h"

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
        // Measured to the face turned towards the ray, half a unit before the box's centre: 3 -
        // 0.5 = 2.5 and 6 - 0.5 = 5.5.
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
        // The direction has length 2, yet the expected distances are in world units, so the query
        // must not count in lengths of that vector. Asserted, because a miss would leave no
        // collider to read a name from.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, c.Mask, hit, c.HitTriggers));
        EXPECT_EQ(hit.HitCollider->GetGameObject()->Name(), c.Expected);
        EXPECT_NEAR(hit.Distance, c.Distance, 1e-3f);
        // The ray runs along +z, so the face it meets looks back along -z.
        EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.Point.z, c.Distance, 1e-3f);
    }
}

TEST(PhysicsQueries, RaycastMissesBeyondItsLengthAndSeesMovedObjectsAtOnce) {
    Runtime rt;
    auto* box = MakeBox("Box", {0, 0, 10}, false);
    RaycastHit hit;
    // The near face is at 9.5, out of reach of a 5 unit ray.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, Physics::kAllLayers, hit));
    // A direction without length gives no line to follow: the answer is a miss, even with 50 units
    // of reach.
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
    // The collider sits on a child and the body on its parent; one hit has to name both.
    EXPECT_EQ(hit.HitRigidbody, rb);
}

TEST(PhysicsQueries, OverlapSphereFindsWhatTouchesIt) {
    Runtime rt;
    MakeBox("Inside", {0, 0, 0}, false);
    // Spans x from 0.9 to 1.9, so a sphere of radius 1 reaches 0.1 into it.
    MakeBox("Touching", {1.4f, 0, 0}, false);
    MakeBox("Away", {4, 0, 0}, false);
    // Spans z from 0.7 to 1.7, which is within reach too, so only the mask can keep it out.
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
    // An unknown name adds no bit and does not spoil the others: 256 | 512 = 768.
    EXPECT_EQ(Physics::GetMask({"Character", "Ground", "Nowhere"}), (1u << 8) | (1u << 9));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nowhere\""));
    // Masks are 32 bits wide, so there is no bit for layer 40; the call logs an error that names
    // the number.
    Physics::SetLayerName(40, "Broken");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 40"));
}

TEST(PhysicsQueries, SphereCastAllReturnsEveryColliderAlongThePathOnceEach) {
    Runtime rt;
    // A row of unit boxes on the floor, as tiles under a sphere cast straight down from above.
    for (int x = -3; x <= 3; ++x) MakeBox("Tile" + std::to_string(x), {2.0f * x, 0, 0}, false);
    auto* masked = MakeBox("Masked", {0, 0, 2}, false);
    masked->SetLayer(5);
    auto* trigger = MakeBox("Trigger", {0, 0, -2}, false);
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);

    struct Case {
        const char* Name;
        // Decides how far to the side the sphere reaches. The neighbours' near edges are 1.5 from
        // the line of the cast: 0.4 falls short, 1.6 gets there, and the tiles at ±4, whose edges
        // are at 3.5, stay out.
        float Radius;
        // How far the centre travels: 10 takes it from y = 20 to y = 10, where a radius of 1.6
        // reaches down to 8.4, still far above the tiles.
        float MaxDistance;
        uint32_t Mask;
        bool HitTriggers;
        std::vector<std::string> Expected;
    } cases[] = {
        {"narrow finds the tile below", 0.4f, 30.0f, ~(1u << 5), false, {"Tile0"}},
        {"wider finds the neighbours", 1.6f, 30.0f, ~(1u << 5), false, {"Tile-1", "Tile0", "Tile1"}},
        {"triggers on request", 1.6f, 30.0f, ~(1u << 5), true, {"Tile-1", "Tile0", "Tile1", "Trigger"}},
        {"mask lets the layer in",
         1.6f,
         30.0f,
         Physics::kAllLayers,
         false,
         {"Masked", "Tile-1", "Tile0", "Tile1"}},
        {"too short to arrive", 1.6f, 10.0f, Physics::kAllLayers, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<RaycastHit> hits =
            Physics::SphereCastAll({0, 20, 0}, c.Radius, {0, -1, 0}, c.MaxDistance, c.Mask, c.HitTriggers);
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.HitCollider->GetGameObject()->Name());
            // The top faces are at 0.5: the sphere meets the one right below after 19.5 - r,
            // the others' edges a little later.
            if (names.back() == "Tile0") {
                EXPECT_NEAR(hit.Distance, 19.5f - c.Radius, 1e-2f);
                EXPECT_NEAR(hit.Point.y, 0.5f, 1e-2f);
            } else {
                // With radius 1.6 an edge 1.5 to the side is met when the centre is √(1.6² - 1.5²)
                // ≈ 0.56 above the tops, after about 18.94, which lies between 17.9 and 19.5.
                EXPECT_GE(hit.Distance, 19.5f - c.Radius - 1e-2f);
                EXPECT_LE(hit.Distance, 19.5f);
            }
        }
        std::sort(names.begin(), names.end());
        // Whole lists are compared, so a collider reported twice fails as well.
        EXPECT_EQ(names, c.Expected);
    }
    // A cast with no direction or no radius returns an empty list, though a tile lies right below
    // the start.
    EXPECT_TRUE(Physics::SphereCastAll({0, 20, 0}, 1.0f, {0, 0, 0}, 30.0f).empty());
    EXPECT_TRUE(Physics::SphereCastAll({0, 20, 0}, 0.0f, {0, -1, 0}, 30.0f).empty());
}

TEST(PhysicsQueries, SphereCastAllFollowsAnyDirection) {
    Runtime rt;
    MakeBox("Ahead", {10, 0, 0}, false);
    MakeBox("Behind", {-10, 0, 0}, false);
    std::vector<RaycastHit> hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 20.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].HitCollider->GetGameObject()->Name(), "Ahead");
    // The box's face is at 9.5 and the sphere's front is 0.5 ahead of its centre, so the centre
    // travels 9.
    EXPECT_NEAR(hits[0].Distance, 9.0f, 0.1f);
}
