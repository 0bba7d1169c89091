#pragma once
// The broadphase and its pair cache, as Bullet makes them but for two costs that grew faster than
// the world:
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
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <functional>
#include <queue>
#include <vector>

namespace fm {

class SceneObject;

namespace detail {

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

class Broadphase : public btDbvtBroadphase {
public:
    explicit Broadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {}
    btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int shape_type, void* object, int group,
                                   int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Ids given back, lowest first, so that the ids in use stay as few as the objects.
    std::priority_queue<int, std::vector<int>, std::greater<>> free_ids_;
};

}  // namespace detail
}  // namespace fm
