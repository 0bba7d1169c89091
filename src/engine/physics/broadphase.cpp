#include "engine/physics/broadphase.hpp"

#include <algorithm>

namespace fm::detail {
namespace {

// The pair cache's hash takes 16 bits of each id.
constexpr int well_hashed_ids = 1 << 16;

std::vector<int>& pairs_of(btBroadphaseProxy* p) {
    return static_cast<Owner*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer())->pairs;
}

}  // namespace

void PairCache::link(btBroadphasePair& pair) {
    int id;
    if (free_links_.empty()) {
        id = static_cast<int>(links_.size());
        links_.emplace_back();
    } else {
        id = free_links_.back();
        free_links_.pop_back();
    }
    std::vector<int>& a = pairs_of(pair.m_pProxy0);
    std::vector<int>& b = pairs_of(pair.m_pProxy1);
    links_[static_cast<std::size_t>(id)] = {pair.m_pProxy0, pair.m_pProxy1, static_cast<int>(a.size()),
                                            static_cast<int>(b.size())};
    a.push_back(id);
    b.push_back(id);
    pair.m_internalInfo1 = nullptr;
    pair.m_internalTmpValue = id;
}

void PairCache::unlink(int id) {
    const Link gone = links_[static_cast<std::size_t>(id)];
    auto drop = [this](btBroadphaseProxy* proxy, int at) {
        std::vector<int>& list = pairs_of(proxy);
        const int moved = list.back();
        list[static_cast<std::size_t>(at)] = moved;
        list.pop_back();
        if (static_cast<std::size_t>(at) == list.size()) return;  // it was the last one
        Link& l = links_[static_cast<std::size_t>(moved)];
        (l.a == proxy ? l.at_a : l.at_b) = at;
    };
    drop(gone.a, gone.at_a);
    drop(gone.b, gone.at_b);
    free_links_.push_back(id);
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) link(*pair);
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
    const btBroadphasePair* pair = findPair(a, b);
    if (!pair) return nullptr;
    const int id = pair->m_internalTmpValue;
    btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    unlink(id);
    return nullptr;
}

std::vector<int> PairCache::places_of(btBroadphaseProxy* proxy) {
    std::vector<int> places;
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    for (const int id : pairs_of(proxy)) {
        const Link& l = links_[static_cast<std::size_t>(id)];
        places.push_back(static_cast<int>(findPair(l.a, l.b) - first));
    }
    std::sort(places.begin(), places.end());
    return places;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Bullet's walk always takes the proxy's pair at the lowest place next; removing a pair moves
    // the last one into its place, which then comes next when it is one of the proxy's too.
    std::vector<int> places = places_of(proxy);
    std::size_t next = 0;
    while (next < places.size()) {
        const int place = places[next];
        const int last = getNumOverlappingPairs() - 1;
        const btBroadphasePair& pair = getOverlappingPairArray()[place];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (place != last && places.back() == last)
            places.pop_back();
        else
            ++next;
    }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (const int place : places_of(proxy)) cleanOverlappingPair(getOverlappingPairArray()[place], dispatcher);
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& min, const btVector3& max, int shape_type, void* object,
                                           int group, int mask, btDispatcher* dispatcher) {
    // Bullet gives the new object the id after m_gid. New ids first keep the order of the ids,
    // and with it the order of each pair's two objects, as Bullet's own.
    const int fresh = m_gid;
    const bool reuse = fresh + 1 >= well_hashed_ids && !free_ids_.empty();
    if (reuse) {
        m_gid = free_ids_.top() - 1;
        free_ids_.pop();
    }
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(min, max, shape_type, object, group, mask, dispatcher);
    if (reuse) m_gid = fresh;
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    free_ids_.push(proxy->m_uniqueId);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

}  // namespace fm::detail
