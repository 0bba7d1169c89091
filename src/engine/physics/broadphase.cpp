#include "engine/physics/broadphase.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <utility>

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

// ---- the broadphase ----

struct Broadphase::Leaf : btBroadphaseProxy {
    Leaf(const btVector3& min, const btVector3& max, void* object, int group, int mask)
        : btBroadphaseProxy(min, max, object, group, mask) {}
    btDbvtNode* node = nullptr;
    Tree* tree = nullptr;
};

namespace {

// A moving leaf is stretched along its motion by half its size, so an ant walking a tenth of a
// unit a step goes back into its tree (and its new pairs are looked for) once in ten steps
// instead of every step; that beats finding pairs in one pass over whole trees each step
// (2,000 walking triggers: 0.7 ms a step against 1.1 ms).
constexpr btScalar prediction = 0.5f;
// Static colliders and triggers that move among their own kind without ever pairing with it,
// every ant's body and senses, get a wider slack, against the turns of a long capsule too: each
// pair too many (with some other kind) costs a quick test that finds no contact, while each leaf
// that goes back into a tree of ten thousand walks it (the most of the physics' cost in a crowd
// of ants). Triggers that sense their own kind keep the narrow one, since in a crowd of them the
// extra pairs grow with the square of the crowd; bodies do too, since their bounds also choose
// which bodies a moved static collider wakes.
constexpr btScalar wide_prediction = 2.5f;
constexpr btScalar wide_margin = 0.5f;
constexpr int wide_groups = group_fixed | group_trigger;
// A leaf that walks out of its bounds goes back in near where it was, from this many levels above
// its old place: walking from the root of a tree of ten thousand ants costs most of a move.
constexpr int walk_lookahead = 2;
// The share of the pair cache, in percent, whose bounds are checked each step at least.
constexpr int clean_share = 10;

int layer_of_client(void* object) { return static_cast<const btCollisionObject*>(object)->getUserIndex(); }

// Adds the pair of each two leaves the tree walk finds meeting: one of a tree, and the leaf whose
// pairs are being found.
struct AddPairs : btDbvt::ICollide {
    AddPairs(btOverlappingPairCache& pairs, int& found) : pairs(pairs), found(found) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        pairs.addOverlappingPair(static_cast<btBroadphaseProxy*>(a->data), static_cast<btBroadphaseProxy*>(b->data));
        ++found;
    }
    btOverlappingPairCache& pairs;
    int& found;
};

struct RayLeaves : btDbvt::ICollide {
    explicit RayLeaves(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* n) override { callback.process(static_cast<btBroadphaseProxy*>(n->data)); }
    btBroadphaseRayCallback& callback;
};

struct BoxLeaves : btDbvt::ICollide {
    explicit BoxLeaves(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* n) override { callback.process(static_cast<btBroadphaseProxy*>(n->data)); }
    btBroadphaseAabbCallback& callback;
};

}  // namespace

Broadphase::Broadphase(btOverlappingPairCache* pairs, const std::array<std::uint32_t, 32>& collide)
    : pairs_(pairs), collide_(&collide) {}

Broadphase::~Broadphase() = default;

const btDbvtVolume& Broadphase::bounds_of(const btBroadphaseProxy* proxy) {
    return static_cast<const Leaf*>(proxy)->node->volume;
}

bool Broadphase::pair(const Tree& a, const Tree& b) const {
    if (!(a.group & b.mask) || !(b.group & a.mask)) return false;
    if (a.layer < 0 || a.layer >= 32 || b.layer < 0 || b.layer >= 32) return false;
    return ((*collide_)[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u;
}

Broadphase::Tree& Broadphase::tree_for(int layer, int group, int mask) {
    for (const auto& t : trees_)
        if (t->layer == layer && t->group == group && t->mask == mask) return *t;
    auto& t = *trees_.emplace_back(std::make_unique<Tree>());
    t.layer = layer;
    t.group = group;
    t.mask = mask;
    return t;
}

void Broadphase::find_pairs(Leaf& leaf) {
    AddPairs add(*pairs_, new_pairs_);
    for (const auto& t : trees_)
        if (t->tree.m_root && pair(*leaf.tree, *t)) t->tree.collideTTpersistentStack(t->tree.m_root, leaf.node, add);
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& min, const btVector3& max, int, void* object, int group,
                                           int mask, btDispatcher*) {
    auto* leaf = new Leaf(min, max, object, group, mask);
    // New ids first keep the order of the ids, and with it the order of each pair's two objects;
    // ids that came back are taken once the well-hashed ones run out.
    if (last_id_ + 1 >= well_hashed_ids && !free_ids_.empty()) {
        leaf->m_uniqueId = free_ids_.top();
        free_ids_.pop();
    } else {
        leaf->m_uniqueId = ++last_id_;
    }
    leaf->tree = &tree_for(layer_of_client(object), group, mask);
    leaf->node = leaf->tree->tree.insert(btDbvtVolume::FromMM(min, max), leaf);
    leaf->tree->changed = true;
    find_pairs(*leaf);
    dirty_ = true;
    return leaf;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* leaf = static_cast<Leaf*>(proxy);
    leaf->tree->tree.remove(leaf->node);
    leaf->tree->changed = true;
    pairs_->removeOverlappingPairsContainingProxy(leaf, dispatcher);
    free_ids_.push(leaf->m_uniqueId);
    delete leaf;
    dirty_ = true;
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max, btDispatcher*) {
    auto* leaf = static_cast<Leaf*>(proxy);
    btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    btDbvt& tree = leaf->tree->tree;
    bool moved = true;
    if (Intersect(leaf->node->volume, box)) {
        // Still near: stretch the new bounds along the way it went.
        const btVector3 delta = min - leaf->m_aabbMin;
        const bool wide = (leaf->m_collisionFilterGroup & wide_groups) && !pair(*leaf->tree, *leaf->tree);
        btVector3 velocity = (leaf->m_aabbMax - leaf->m_aabbMin) / 2 * (wide ? wide_prediction : prediction);
        for (int i = 0; i < 3; ++i)
            if (delta[i] < 0) velocity[i] = -velocity[i];
        tree.m_lkhd = walk_lookahead;
        moved = tree.update(leaf->node, box, velocity, wide ? wide_margin : gDbvtMargin);
    } else {
        tree.m_lkhd = -1;  // a jump: the leaf goes in again from the root
        tree.update(leaf->node, box);
    }
    leaf->m_aabbMin = min;
    leaf->m_aabbMax = max;
    if (!moved) return;
    leaf->tree->changed = true;
    dirty_ = true;
    find_pairs(*leaf);
}

void Broadphase::getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const {
    min = proxy->m_aabbMin;
    max = proxy->m_aabbMax;
}

void Broadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                         const btVector3& min, const btVector3& max) {
    RayLeaves leaves(callback);
    for (const auto& t : trees_)
        t->tree.rayTestInternal(t->tree.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                                callback.m_lambda_max, min, max, ray_stack_, leaves);
}

void Broadphase::aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) {
    BoxLeaves leaves(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    for (const auto& t : trees_) t->tree.collideTV(t->tree.m_root, box, leaves);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // One pass of tree balancing for each tree that changed.
    for (const auto& t : trees_)
        if (std::exchange(t->changed, false)) t->tree.optimizeIncremental(1);
    if (dirty_) clean_pairs(dispatcher);
    new_pairs_ = 1;
    dirty_ = false;
}

void Broadphase::clean_pairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = pairs_->getOverlappingPairArray();
    if (pairs.size() == 0) return;
    int n = std::min(pairs.size(), std::max(new_pairs_, pairs.size() * clean_share / 100));
    for (int i = 0; i < n; ++i) {
        const btBroadphasePair& p = pairs[(clean_from_ + i) % pairs.size()];
        if (Intersect(bounds_of(p.m_pProxy0), bounds_of(p.m_pProxy1))) continue;
        // The last pair takes the place of the one that goes: look at the same place again.
        pairs_->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, dispatcher);
        --n;
        --i;
    }
    clean_from_ = pairs.size() > 0 ? (clean_from_ + n) % pairs.size() : 0;
}

void Broadphase::getBroadphaseAabb(btVector3& min, btVector3& max) const {
    btDbvtVolume all;
    bool any = false;
    for (const auto& t : trees_) {
        if (!t->tree.m_root) continue;
        if (any)
            Merge(all, t->tree.m_root->volume, all);
        else
            all = t->tree.m_root->volume;
        any = true;
    }
    if (!any) all = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    min = all.Mins();
    max = all.Maxs();
}

}  // namespace fm::detail
