#include "Engine/Physics/BoundsTree.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine::detail {

namespace {

void Link(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void Unlink(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) {
        item->links[0]->links[1] = item->links[1];
    } else {
        list = item->links[1];
    }
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Bullet's Intersect of a node's box with the leaf's: x, y and z must each overlap, a NaN
// compared makes it false, and w plays no part.
#if defined(__SSE__)
struct LeafBox {
    explicit LeafBox(const btDbvtVolume& box)
        : Min(_mm_loadu_ps(box.Mins().m_floats)), Max(_mm_loadu_ps(box.Maxs().m_floats)) {}
    bool Meets(const btDbvtVolume& box) const {
        const __m128 min = _mm_loadu_ps(box.Mins().m_floats);
        const __m128 max = _mm_loadu_ps(box.Maxs().m_floats);
        const __m128 meet = _mm_and_ps(_mm_cmple_ps(min, Max), _mm_cmpge_ps(max, Min));
        return (_mm_movemask_ps(meet) & 7) == 7;
    }
    __m128 Min;
    __m128 Max;
};
#else
struct LeafBox {
    explicit LeafBox(const btDbvtVolume& box) : Box(box) {}
    bool Meets(const btDbvtVolume& box) const { return Intersect(box, Box); }
    const btDbvtVolume& Box;
};
#endif

}  // namespace

BoundsTree::BoundsTree() : _stack(64) {}

void BoundsTree::Retouch(btBroadphaseProxy* handle, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    const btVector3 min = proxy->m_aabbMin;
    const btVector3 max = proxy->m_aabbMax;
    if (proxy->stage == STAGECOUNT || !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(min, max))) {
        setAabb(proxy, min, max, dispatcher);
        return;
    }
    ++m_updates_call;
    Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->stage = m_stageCurrent;
    Link(proxy, m_stageRoots[m_stageCurrent]);
}

void BoundsTree::setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool collide = false;
    if (proxy->stage == STAGECOUNT) {
        // Out of the set of still proxies, back into the moving ones.
        m_sets[1].remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(aabb, proxy);
        collide = true;
    } else {
        ++m_updates_call;
        if (Intersect(proxy->leaf->volume, aabb)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            if (m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
                ++m_updates_done;
                collide = true;
            }
        } else {
            m_sets[0].update(proxy->leaf, aabb);
            ++m_updates_done;
            collide = true;
        }
    }
    Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    Link(proxy, m_stageRoots[m_stageCurrent]);
    if (collide) {
        m_needcleanup = true;
        if (!m_deferedcollide) {
            Overlaps(m_sets[1].m_root, proxy);
            Overlaps(m_sets[0].m_root, proxy);
        }
    }
}

// Offers the pair cache every leaf whose box meets the proxy's leaf, in the order Bullet's
// pair walk against that one leaf reports them: depth first, second child before first.
// That order decides where new pairs go in the cache, and so the order of contacts and of
// the solver's rows.
void BoundsTree::Overlaps(const btDbvtNode* root, btDbvtProxy* proxy) {
    if (!root) return;
    const btDbvtNode* leaf = proxy->leaf;
    const LeafBox box(leaf->volume);
    // A walk holds at most the tree's depth plus one nodes; the stack doubles past that.
    const btDbvtNode** stack = _stack.data();
    size_t room = _stack.size();
    size_t top = 0;
    stack[top++] = root;
    do {
        const btDbvtNode* node = stack[--top];
        if (node == leaf || !box.Meets(node->volume)) continue;
        if (node->isinternal()) {
            if (top + 2 > room) {
                _stack.resize(room * 2);
                stack = _stack.data();
                room = _stack.size();
            }
            stack[top++] = node->childs[0];
            stack[top++] = node->childs[1];
        } else {
            m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(node->data), proxy);
            ++m_newpairs;
        }
    } while (top != 0);
}

}  // namespace engine::detail
