#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "Engine/Physics/BoundsTree.h"

using engine::detail::BoundsTree;

namespace {

// Everything of a broadphase that later steps or the pair order can depend on.
struct Snapshot {
    std::vector<int> Pairs;  // uid pairs in cache order
    std::vector<int> Stages[btDbvtBroadphase::STAGECOUNT + 1];
    std::vector<int> Leaves;  // per proxy: its stage, then its leaf's box bits
    int Counters[5] = {};
    bool operator==(const Snapshot&) const = default;
};

// Keeps pairs of two crowd members out, as the world keeps out pairs that cannot act.
struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return a->m_uniqueId % 7 != 0 || b->m_uniqueId % 7 != 0;
    }
};

int Bits(float f) {
    int i;
    std::memcpy(&i, &f, sizeof i);
    return i;
}

Snapshot Take(btDbvtBroadphase& bp, const std::vector<btBroadphaseProxy*>& proxies) {
    Snapshot s;
    const btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        s.Pairs.push_back(pairs[i].m_pProxy0->m_uniqueId);
        s.Pairs.push_back(pairs[i].m_pProxy1->m_uniqueId);
    }
    for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
        for (btDbvtProxy* p = bp.m_stageRoots[stage]; p; p = p->links[1])
            s.Stages[stage].push_back(p->m_uniqueId);
    }
    for (btBroadphaseProxy* handle : proxies) {
        auto* p = static_cast<btDbvtProxy*>(handle);
        s.Leaves.push_back(p->stage);
        for (int k = 0; k < 3; ++k) {
            s.Leaves.push_back(Bits(p->leaf->volume.Mins()[k]));
            s.Leaves.push_back(Bits(p->leaf->volume.Maxs()[k]));
        }
    }
    s.Counters[0] = static_cast<int>(bp.m_updates_call);
    s.Counters[1] = static_cast<int>(bp.m_updates_done);
    s.Counters[2] = bp.m_newpairs;
    s.Counters[3] = bp.m_sets[0].m_leaves;
    s.Counters[4] = bp.m_sets[1].m_leaves;
    return s;
}

// One broadphase and the proxies it was given.
struct Side {
    explicit Side(std::unique_ptr<btDbvtBroadphase> bp) : Bp(std::move(bp)) {
        Bp->getOverlappingPairCache()->setOverlapFilterCallback(&Pass);
    }
    ~Side() {
        for (btBroadphaseProxy* p : Proxies) Bp->destroyProxy(p, nullptr);
    }
    void Add(const btVector3& min, const btVector3& max) {
        Proxies.push_back(Bp->createProxy(min, max, 0, nullptr, 1, -1, nullptr));
    }
    std::unique_ptr<btDbvtBroadphase> Bp;
    std::vector<btBroadphaseProxy*> Proxies;
    Filter Pass;
};

struct Crowd {
    const char* Name;
    float Stride;      // how far a walker moves per step, against Bullet's 0.05 fat margin
    float StopChance;  // a walker left alone for a while settles into the still set
    float JumpChance;  // moved far, outside its leaf
    float NanChance;   // a box with a NaN in it
    int Queue;         // still boxes in a row, which Bullet files as one deep branch
};

}  // namespace

// Bullet's own broadphase and ours are given the same crowd, step by step; after every step
// they must hold the same pairs in the same order, the same stage lists, leaves and counters.
TEST(BoundsTree, FindsBulletsPairsInBulletsOrderAndLeavesTheSameTrees) {
    const Crowd crowds[] = {
        {"walking inside the margin", 0.02f, 0.0f, 0.0f, 0.0f, 0},
        {"walking past the margin", 0.12f, 0.0f, 0.0f, 0.0f, 0},
        {"stopping and starting", 0.12f, 0.3f, 0.0f, 0.0f, 0},
        {"jumping now and then", 0.08f, 0.1f, 0.05f, 0.0f, 0},
        {"with a broken box now and then", 0.08f, 0.1f, 0.02f, 0.01f, 0},
        {"beside a long queue", 0.12f, 0.1f, 0.02f, 0.0f, 150},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.Name);
        Side bullet(std::make_unique<btDbvtBroadphase>());
        Side ours(std::make_unique<BoundsTree>());
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);

        // Still scenery: a ground, walls and props; then a packed crowd of walkers.
        std::vector<btVector3> at;
        auto add = [&](const btVector3& min, const btVector3& max) {
            bullet.Add(min, max);
            ours.Add(min, max);
        };
        add({-30, -1, -30}, {30, 0, 30});
        for (int i = 0; i < 12; ++i) {
            const btVector3 c(unit(rng) * 40 - 20, 0.5f, unit(rng) * 40 - 20);
            add(c - btVector3(1, 0.5f, 1), c + btVector3(1, 0.5f, 1));
        }
        for (int i = 0; i < crowd.Queue; ++i) {
            const btVector3 c(-3.0f + 0.4f * static_cast<float>(i), 0.5f, -2.0f);
            add(c - btVector3(0.15f, 0.5f, 0.15f), c + btVector3(0.15f, 0.5f, 0.15f));
        }
        const int scenery = static_cast<int>(bullet.Proxies.size());
        int deepest = 0;
        const btVector3 half(0.3f, 0.5f, 0.3f);
        for (int i = 0; i < 60; ++i) {
            at.emplace_back(static_cast<float>(i % 10) * 0.5f - 2.5f, 0.5f,
                            static_cast<float>(i / 10) * 0.5f - 1.5f);
            add(at.back() - half, at.back() + half);
        }

        std::vector<int> restUntil(at.size(), 0);
        for (int step = 0; step < 150; ++step) {
            for (size_t w = 0; w < at.size(); ++w) {
                btBroadphaseProxy* b = bullet.Proxies[scenery + w];
                btBroadphaseProxy* o = ours.Proxies[scenery + w];
                if (step < restUntil[w]) continue;
                if (unit(rng) < crowd.StopChance) {
                    restUntil[w] = step + 1 + static_cast<int>(unit(rng) * 6);
                    continue;
                }
                if (unit(rng) < 0.1f) {
                    // Given its own box again: Bullet's call against our shortcut.
                    const auto* p = static_cast<btDbvtProxy*>(b);
                    bullet.Bp->setAabb(b, p->m_aabbMin, p->m_aabbMax, nullptr);
                    static_cast<BoundsTree&>(*ours.Bp).Retouch(o, nullptr);
                    continue;
                }
                const float heading = unit(rng) * 6.2831853f;
                btVector3 to = at[w] + btVector3(std::cos(heading), 0, std::sin(heading)) * crowd.Stride;
                if (unit(rng) < crowd.JumpChance)
                    to = btVector3(unit(rng) * 40 - 20, 0.5f, unit(rng) * 40 - 20);
                at[w] = to;
                btVector3 min = to - half;
                const btVector3 max = to + half;
                if (unit(rng) < crowd.NanChance) min.setY(std::numeric_limits<float>::quiet_NaN());
                bullet.Bp->setAabb(b, min, max, nullptr);
                ours.Bp->setAabb(o, min, max, nullptr);
            }
            bullet.Bp->calculateOverlappingPairs(nullptr);
            ours.Bp->calculateOverlappingPairs(nullptr);
            const Snapshot expected = Take(*bullet.Bp, bullet.Proxies);
            ASSERT_TRUE(expected == Take(*ours.Bp, ours.Proxies)) << "step " << step;
            for (const btDbvt& set : bullet.Bp->m_sets)
                deepest = std::max(deepest, btDbvt::maxdepth(set.m_root));
            if (crowd.NanChance == 0.0f) {
                ASSERT_FALSE(expected.Pairs.empty());
            }
        }
        // The walk's stack outgrows its first room only in a tree deeper than 64.
        if (crowd.Queue > 0) {
            EXPECT_GT(deepest, 64);
        }
    }
}

// The compound's own box must be Bullet's to the bit: the broadphase and so the pair order
// depend on it.
TEST(BoundsTree, ACompoundsBoxIsBulletsBitForBit) {
    using engine::detail::CompoundShape;
    btCapsuleShape capsule(0.3f, 0.9f);
    btBoxShape box(btVector3(0.4f, 0.1f, 0.7f));
    btSphereShape sphere(0.25f);
    struct Child {
        btCollisionShape* Shape;
        btTransform Local;
    };
    const btTransform offset(btQuaternion(btVector3(0.2f, 1, -0.4f).normalized(), 0.7f),
                             btVector3(0.1f, 0.9f, -0.3f));
    struct Case {
        const char* Name;
        std::vector<Child> Children;
        float Margin;  // < 0: Bullet's default
    } cases[] = {
        {"one capsule", {{&capsule, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.95f, 0))}}, -1},
        {"several turned parts",
         {{&capsule, offset}, {&box, offset.inverse()}, {&sphere, btTransform::getIdentity()}},
         -1},
        {"no parts", {}, -1},
        {"a margin", {{&box, offset}}, 0.04f},
    };
    const btTransform poses[] = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0, 1, 0), 2.3f), btVector3(-12.5f, 0.01f, 37.25f)),
        btTransform(btQuaternion(btVector3(0.3f, -0.8f, 0.5f).normalized(), -1.1f),
                    btVector3(-0.0f, -3, 1e4f)),
        btTransform(btMatrix3x3(-0.0f, 0, 1, 0, 1, -0.0f, -1, 0, -0.0f), btVector3(5, -0.0f, -5)),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CompoundShape shape;
        for (const Child& child : c.Children) shape.addChildShape(child.Local, child.Shape);
        if (c.Margin >= 0) shape.setMargin(c.Margin);
        for (const btTransform& pose : poses) {
            btVector3 expectedMin, expectedMax, min, max;
            shape.btCompoundShape::getAabb(pose, expectedMin, expectedMax);
            shape.Bounds(pose, min, max);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(Bits(expectedMin[k]), Bits(min[k])) << "axis " << k;
                EXPECT_EQ(Bits(expectedMax[k]), Bits(max[k])) << "axis " << k;
            }
        }
    }
}
