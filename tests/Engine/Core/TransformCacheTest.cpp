// The cached world matrix and version of transforms: dirty-marking stops at transforms that
// are dirty already, so these check that what a reader sees is still right afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// Fills the nodes' objects and parents as a small binary tree: node i hangs under (i - 1) / 2.
template <typename Nodes>
void BuildBinaryTree(Nodes& nodes) {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        nodes[i].Parent = i == 0 ? -1 : (i - 1) / 2;
        nodes[i].Object = GameObject::Create("N" + std::to_string(i),
                                             nodes[i].Parent < 0 ? nullptr : nodes[nodes[i].Parent].Object);
    }
}

}  // namespace

TEST(TransformCache, AChildMovedWhileItsParentIsDirtyReportsTheRightPoseAndANewVersion) {
    Runtime rt;
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* leaf = GameObject::Create("Leaf", child);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    leaf->GetTransform().SetLocalPosition({0, 1, 0});
    ExpectNear(leaf->GetTransform().Position(), {1, 1, 0});
    const uint64_t leafVersion = leaf->GetTransform().Version();
    const uint64_t childVersion = child->GetTransform().Version();

    // The root dirties the chain; the child's own move then finds itself dirty already and
    // marks nothing below, yet both moves must reach the leaf.
    root->GetTransform().SetLocalPosition({0, 0, 5});
    child->GetTransform().SetLocalPosition({2, 0, 0});
    ExpectNear(leaf->GetTransform().Position(), {2, 1, 5});
    EXPECT_NE(leaf->GetTransform().Version(), leafVersion);
    EXPECT_NE(child->GetTransform().Version(), childVersion);

    // The leaf was read first this time: the parent above it must still change its version.
    const uint64_t settled = leaf->GetTransform().Version();
    EXPECT_EQ(leaf->GetTransform().Version(), settled);
    root->GetTransform().SetLocalRotation(Transform::Euler({0, 90, 0}));
    EXPECT_NE(leaf->GetTransform().Version(), settled);
    ExpectNear(leaf->GetTransform().Position(), {0, 1, 3});

    // Writing the pose a transform already holds changes nothing, not even the version.
    const uint64_t before = leaf->GetTransform().Version();
    child->GetTransform().SetLocalPosition({2, 0, 0});
    child->GetTransform().SetLocalScale({1, 1, 1});
    root->GetTransform().SetLocalRotation(root->GetTransform().LocalRotation());
    EXPECT_EQ(leaf->GetTransform().Version(), before);
}

TEST(TransformCache, AReparentedTransformTakesItsNewParentsPoseAndANewVersion) {
    Runtime rt;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* child = GameObject::Create("Child", a);
    b->GetTransform().SetPosition({0, 10, 0});
    child->GetTransform().SetLocalPosition({1, 0, 0});
    const uint64_t version = child->GetTransform().Version();
    ExpectNear(child->GetTransform().Position(), {1, 0, 0});
    // B was changed (and settled) long ago, so its stamps are older than the child's.
    child->GetTransform().SetParent(&b->GetTransform(), false);
    EXPECT_NE(child->GetTransform().Version(), version);
    ExpectNear(child->GetTransform().Position(), {1, 10, 0});
}

// Random edits and reads on a small tree, checked against world matrices composed from the
// local poses from scratch: every read (the world matrix and its inverse) is right, and a
// changed pose never keeps its version.
TEST(TransformCache, RandomEditsAndReadsMatchPosesComposedFromScratch) {
    Runtime rt;
    constexpr int kNodes = 8;
    struct Node {
        GameObject* Object = nullptr;
        int Parent = -1;
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1, 0, 0, 0};
        glm::vec3 Scale{1.0f};
        bool Read = false;
        glm::mat4 LastWorld{1.0f};
        uint64_t LastVersion = 0;
    };
    std::array<Node, kNodes> nodes;
    BuildBinaryTree(nodes);
    auto world = [&](auto&& self, int i) -> glm::mat4 {
        const Node& n = nodes[i];
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.Position) * glm::mat4_cast(n.Rotation) *
                                glm::scale(glm::mat4(1.0f), n.Scale);
        return n.Parent < 0 ? local : self(self, n.Parent) * local;
    };
    auto isBelow = [&](int i, int ancestor) {
        for (int p = i; p >= 0; p = nodes[p].Parent) {
            if (p == ancestor) return true;
        }
        return false;
    };

    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::uniform_int_distribution<int> pick(0, kNodes - 1);
    std::uniform_int_distribution<int> action(0, 9);
    for (int step = 0; step < 4000; ++step) {
        const int i = pick(rng);
        Node& n = nodes[i];
        Transform& t = n.Object->GetTransform();
        switch (action(rng)) {
            case 0:
                n.Position = {value(rng), value(rng), value(rng)};
                t.SetLocalPosition(n.Position);
                break;
            case 1:
                n.Rotation = glm::normalize(glm::quat(value(rng), value(rng), value(rng), value(rng) + 3.0f));
                t.SetLocalRotation(n.Rotation);
                n.Rotation = t.LocalRotation();
                break;
            case 2:
                n.Scale = {1.0f + 0.2f * value(rng), 1.0f, 1.0f - 0.2f * value(rng)};
                t.SetLocalScale(n.Scale);
                break;
            case 3:
                t.SetLocalPosition(n.Position);
                break;  // rewrites what it holds
            case 4: {
                const int to = pick(rng) - 1;  // -1: a root
                if (to >= 0 && isBelow(to, i)) break;
                t.SetParent(to < 0 ? nullptr : &nodes[to].Object->GetTransform(), false);
                n.Parent = to;
                break;
            }
            default: {
                SCOPED_TRACE("step " + std::to_string(step) + ", node " + std::to_string(i));
                const glm::mat4 expected = world(world, i);
                const glm::mat4& actual = t.LocalToWorldMatrix();
                for (int c = 0; c < 4; ++c) {
                    for (int r = 0; r < 4; ++r) ASSERT_NEAR(actual[c][r], expected[c][r], 1e-3f);
                }
                // The kept inverse follows every change above and at the node.
                const glm::mat4 inverse = glm::inverse(expected);
                const glm::mat4 kept = t.WorldToLocalMatrix();
                for (int c = 0; c < 4; ++c) {
                    for (int r = 0; r < 4; ++r) ASSERT_NEAR(kept[c][r], inverse[c][r], 1e-2f);
                }
                const uint64_t version = t.Version();
                if (n.Read && expected != n.LastWorld) {
                    ASSERT_NE(version, n.LastVersion);
                }
                n.Read = true;
                n.LastWorld = expected;
                n.LastVersion = version;
                break;
            }
        }
    }
}

// A move keeps the rotation and scale columns of the world matrix and works out the last one
// alone; the matrix must still be the full product's bit for bit, zeros and their signs
// included (a -0 here would show in a dump or flip an angle worked out from it).
TEST(TransformCache, MovesGiveTheWorldMatrixOfTheFullProductBitForBit) {
    Runtime rt;
    constexpr int kNodes = 6;
    struct Node {
        GameObject* Object = nullptr;
        int Parent = -1;
    };
    std::array<Node, kNodes> nodes;
    BuildBinaryTree(nodes);
    auto world = [&](auto&& self, int i) -> glm::mat4 {
        const Transform& t = nodes[i].Object->GetTransform();
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                                glm::mat4_cast(t.LocalRotation()) *
                                glm::scale(glm::mat4(1.0f), t.LocalScale());
        return nodes[i].Parent < 0 ? local : self(self, nodes[i].Parent) * local;
    };
    // Coordinates with zeros of both signs and values of both signs, turns about one axis
    // (exact zeros in the matrix) and about all three.
    const float coordinates[] = {0.0f, -0.0f, 1.25f, -3.5f, 0.1f, -0.7f};
    const glm::quat turns[] = {glm::quat(1, 0, 0, 0), Transform::Euler({0, 90, 0}),
                               Transform::Euler({0, -37, 0}), Transform::Euler({13, 37, 5}),
                               Transform::Euler({180, 0, 0})};
    const glm::vec3 scales[] = {glm::vec3(1.0f), glm::vec3(2.0f, 1.0f, 0.5f), glm::vec3(-1.0f, 1.0f, 1.0f)};
    std::mt19937 rng(2024);
    auto any = [&rng](const auto& options) {
        return options[std::uniform_int_distribution<size_t>(0, std::size(options) - 1)(rng)];
    };
    std::uniform_int_distribution<int> pick(0, kNodes - 1);
    std::uniform_int_distribution<int> action(0, 11);
    for (int step = 0; step < 6000; ++step) {
        const int i = pick(rng);
        Transform& t = nodes[i].Object->GetTransform();
        switch (action(rng)) {
            case 0:
                t.SetLocalRotation(any(turns));
                break;
            case 1:
                t.SetLocalScale(any(scales));
                break;
            case 2:
                t.Translate({any(coordinates), 0.0f, any(coordinates)});
                break;
            case 3:
                t.SetPosition({any(coordinates), any(coordinates), any(coordinates)});
                break;
            default: {
                t.SetLocalPosition({any(coordinates), any(coordinates), any(coordinates)});
                SCOPED_TRACE("step " + std::to_string(step) + ", node " + std::to_string(i));
                for (int n = 0; n < kNodes; ++n) {
                    if (pick(rng) > 1) continue;  // read some, leave others dirty for a while
                    const glm::mat4 expected = world(world, n);
                    const glm::mat4& actual = nodes[n].Object->GetTransform().LocalToWorldMatrix();
                    ASSERT_EQ(std::memcmp(&actual, &expected, sizeof expected), 0) << "node " << n;
                }
                break;
            }
        }
    }
}
