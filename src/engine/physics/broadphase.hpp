#pragma once
// The broadphase and its pair cache, as Bullet makes them but for costs that grew faster than the
// world:
// - Bullet's broadphase finds every pair of bounds that meet and only then asks the filter which
//   of them may pair: in a crowd of ants, whose colliders never pair with each other, finding the
//   pairs it then threw away was most of the physics' work. Here each kind of object has a tree
//   of its own, and only the trees that may pair are searched.
// - Bullet's pair cache walks every pair of the world to take one object out (or to move it to
//   another group): with a pile of food that holds thousands of pairs, each body a load sets up
//   (taken out and put back a few times) cost the pairs of the whole world, and the load grew
//   with the square of its records. Here taking an object out costs its own pairs, and they go
//   in the order Bullet's walk would take them, so that the contacts, and with them the
//   simulation, stay as they were.
// - The pair cache hashes the two objects' ids as 16-bit numbers, and Bullet numbers every object
//   it is given anew: past 65,535 objects added in a scene's life (a long game, a large load) the
//   pairs fall into a few long hash chains. Here ids stay below that while they can by taking
//   back the ids of objects that left, once the new ones run out.

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace fm {

class SceneObject;

namespace detail {

// Broadphase groups. Only pairs that someone needs are ever made: a trigger with whatever may
// enter it (never the terrain, which would pair with every trigger on the map), a dynamic body
// with everything. Static, kinematic and character objects never pair with each other.
enum Group : int {
    group_fixed = 1,
    group_terrain = 2,
    group_trigger = 4,
    group_dynamic = 8,
    group_kinematic = 16,  // kinematic bodies and characters
};

// What each collision object's user pointer leads to: what the pair filter needs to keep an
// object's own colliders apart, and the pairs its broadphase entry is in (ids of PairCache links).
struct Owner {
    SceneObject* object = nullptr;
    SceneObject* parent = nullptr;
    std::vector<int> pairs;
};

class PairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // A pair, by its two proxies and its place in each one's list; the pair in the cache keeps its
    // link's id, so that forgetting a pair costs the same whatever the proxies' pair counts (the
    // terrain pairs with every loose body).
    struct Link {
        btBroadphaseProxy* a;
        btBroadphaseProxy* b;
        int at_a;
        int at_b;
    };
    void link(btBroadphasePair& pair);
    void unlink(int id);
    // The places of the proxy's pairs in the pair array, lowest first.
    std::vector<int> places_of(btBroadphaseProxy* proxy);

    std::vector<Link> links_;
    std::vector<int> free_links_;
};

// Bullet's tree broadphase, split into one tree per kind of object: a layer with one group and
// mask. An object that moves looks for new pairs only in the trees of objects it may pair with,
// so thousands of ants, whose bodies and senses never pair with each other, never walk each
// other's leaves (in a crowd those walks were most of the physics' cost). Each tree works as
// Bullet's own: a moving leaf is stretched along its motion, pairs are looked for when a leaf
// goes in or leaves its stretched bounds, and pairs whose bounds parted go a few at a time.
// Collision objects carry their layer in user index 1; `collide` says which layers pair.
class Broadphase : public btBroadphaseInterface {
public:
    Broadphase(btOverlappingPairCache* pairs, const std::array<std::uint32_t, 32>& collide);
    ~Broadphase() override;
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int shape_type, void* object, int group,
                                   int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max, btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& min = btVector3(0, 0, 0), const btVector3& max = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_; }
    void getBroadphaseAabb(btVector3& min, btVector3& max) const override;
    void printStats() override {}

    // The proxy's tree bounds: its bounds stretched along its motion.
    static const btDbvtVolume& bounds_of(const btBroadphaseProxy* proxy);
    // New bounds inside the proxy's tree bounds: all that setAabb would change is the bounds the
    // proxy records, and a caller that keeps a copy of the tree bounds may record them itself.
    static void record(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max) {
        proxy->m_aabbMin = min;
        proxy->m_aabbMax = max;
    }
    std::size_t tree_count() const { return trees_.size(); }

private:
    struct Leaf;
    struct Tree {
        int layer = 0;
        int group = 0;
        int mask = 0;
        btDbvt tree;
        bool changed = false;  // a leaf moved or came in since the last tree pass
    };
    bool pair(const Tree& a, const Tree& b) const;
    Tree& tree_for(int layer, int group, int mask);
    // Adds the pairs of the leaf with every leaf of the trees it may pair with.
    void find_pairs(Leaf& leaf);
    // Drops a bounded share of the pairs whose tree bounds no longer meet, going round the cache.
    void clean_pairs(btDispatcher* dispatcher);

    btOverlappingPairCache* pairs_;
    const std::array<std::uint32_t, 32>* collide_;
    std::vector<std::unique_ptr<Tree>> trees_;
    int last_id_ = 0;
    // Ids given back, lowest first, so that the ids in use stay as few as the objects.
    std::priority_queue<int, std::vector<int>, std::greater<>> free_ids_;
    int new_pairs_ = 1;   // pairs found since the last clean-up: at least as many are looked at
    int clean_from_ = 0;  // where the clean-up goes on next time
    bool dirty_ = false;  // something moved, came or went since the last clean-up
    btAlignedObjectArray<const btDbvtNode*> ray_stack_;
};

}  // namespace detail
}  // namespace fm
