/*
 * Steps the scene's physics, answers ray and overlap queries through Bullet callbacks, and hands
 * out trigger events. A query first brings collider poses up to date unless that was done in the
 * current phase, then runs a Bullet test whose callback filters candidates through query_accepts,
 * and turns Bullet objects back into colliders with proxy_of. A fixed step syncs, simulates,
 * records the phase and only then delivers events, so a handler that queries does not trigger
 * another sync.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/scene.hpp"

namespace fm {
namespace {

using detail::BulletWorld;
using detail::to_bt;
using detail::to_vec;

// What every query lets through: the layers in its mask, triggers only when asked, never the
// placeholder of a body without colliders.
bool query_accepts(const btBroadphaseProxy* proxy, std::uint32_t mask, bool include_triggers) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // User index 2 carries the kind bits, tested before the layer so that a mask with all bits set
    // still cannot let a placeholder through.
    const int kind = o->getUserIndex2();
    if (kind & detail::kind_empty) return false;
    if ((kind & detail::kind_trigger) && !include_triggers) return false;
    // Bit n of the mask stands for layer n: for an object on layer 3, mask 8 shifts down to 1 and
    // passes, while mask 4 shifts to 0 and is refused.
    return (mask >> BulletWorld::layer_of(o)) & 1u;
}

// The index tells proxy_of which part of the object was hit; -1 means Bullet gave no part.
int child_of(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_accepts(proxy, mask, triggers); }
    // Bullet reports a hit only if it is no farther than the closest so far, and the base class
    // shortens the ray to it. The last child stored therefore belongs to the hit the base class
    // keeps.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        child = child_of(r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
    std::uint32_t mask;
    bool triggers;
    int child = -1;
};

struct AllRays : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        btVector3 normal;
        btScalar fraction;
    };
    AllRays(std::uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_accepts(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        m_collisionObject = r.m_collisionObject;
        // A normal given in the object's space is turned by the object's rotation, so stored
        // normals are all in world space.
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, child_of(r.m_localShapeInfo), n, r.m_hitFraction});
        return m_closestHitFraction;  // keep looking past this hit
    }
    std::uint32_t mask;
    bool triggers;
    std::vector<Hit> hits;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const BulletWorld& world, const btCollisionObject* probe, std::uint32_t mask, bool triggers)
        : world(world), probe(probe), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_accepts(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int index_a,
                             const btCollisionObjectWrapper* b, int, int index_b) override {
        // Bullet can report contact points for shapes that are close but still apart; a positive
        // distance is such a gap. Exact touching, at distance 0, counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may arrive as either side of the pair, so both the other object and its part
        // index must be taken from the opposite side.
        const bool probe_is_a = a->getCollisionObject() == probe;
        const btCollisionObject* other = probe_is_a ? b->getCollisionObject() : a->getCollisionObject();
        detail::ColliderProxy* p = world.proxy_of(other, probe_is_a ? index_b : index_a);
        // One collider can yield several contact points, so it is added only if not yet in the
        // list.
        if (p && std::find(found.begin(), found.end(), p->collider) == found.end()) found.push_back(p->collider);
        return 0;
    }
    const BulletWorld& world;
    const btCollisionObject* probe;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*> found;
};

// Turns a Bullet hit into engine terms. When the object and child map to no collider it returns
// false and leaves hit untouched.
bool fill(const BulletWorld& world, const btCollisionObject* object, int child, const btVector3& point,
          const btVector3& normal, float distance, RaycastHit& hit) {
    detail::ColliderProxy* p = world.proxy_of(object, child);
    if (!p) return false;
    hit.collider = p->collider;
    hit.object = &p->collider->object();
    hit.point = to_vec(point);
    hit.normal = normalized(to_vec(normal));
    hit.distance = distance;
    return true;
}

// Destruction is checked on both the component and its object, so a collider on its way out gets
// no events even if it still counts as enabled.
bool is_live(const Collider& c) { return c.is_active_and_enabled() && !c.is_destroying() && !c.object().is_destroying(); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), bullet_(std::make_unique<detail::BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (auto* world = scene.system<PhysicsWorld>()) return *world;
    return scene.add_system<PhysicsWorld>(scene);
}

Vec3 PhysicsWorld::gravity() const { return bullet_->gravity(); }
void PhysicsWorld::set_gravity(const Vec3& g) { bullet_->set_gravity(g); }
void PhysicsWorld::set_layers_collide(int a, int b, bool collide) { bullet_->set_layers_collide(a, b, collide); }
bool PhysicsWorld::layers_collide(int a, int b) const { return bullet_->layers_collide(a, b); }
std::size_t PhysicsWorld::collider_count() const { return bullet_->collider_count(); }
std::size_t PhysicsWorld::body_count() const { return bullet_->body_count(); }

void PhysicsWorld::sync_transforms() {
    bullet_->sync(false);
    // Recording the phase lets later queries in the same phase skip the sync.
    synced_ = phase();
}

// The frame count alone would not tell apart two fixed steps in one frame, or a step from the
// updates around it; the fixed time and the step flag do.
PhysicsWorld::Phase PhysicsWorld::phase() const {
    const Time& t = scene_->engine().time();
    return {t.frame_count(), t.fixed_time(), t.in_fixed_step()};
}

void PhysicsWorld::sync_for_query() {
    // A default Phase has a frame number of all ones, so the first query always syncs.
    if (!(phase() == synced_)) sync_transforms();
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance, std::uint32_t layer_mask,
                           RaycastHit* hit, bool include_triggers) {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. A zero direction cannot be normalized.
    if (!(max_distance > 0.0f) || is_zero(direction)) return false;
    sync_for_query();
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + normalized(direction) * max_distance);
    ClosestRay ray(from, to, layer_mask, include_triggers);
    bullet_->world().rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    // Filled locally first, so the caller's hit changes only on success and may be null.
    RaycastHit found;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 20 unit ray is a distance of 5.
    if (!fill(*bullet_, ray.m_collisionObject, ray.child, ray.m_hitPointWorld, ray.m_hitNormalWorld,
              ray.m_closestHitFraction * max_distance, found))
        return false;
    if (hit) *hit = found;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                                  std::uint32_t layer_mask, bool include_triggers) {
    std::vector<RaycastHit> out;
    if (!(max_distance > 0.0f) || is_zero(direction)) return out;
    sync_for_query();
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + normalized(direction) * max_distance);
    AllRays rays(layer_mask, include_triggers);
    bullet_->world().rayTest(from, to, rays);
    // Bullet reports hits in no useful order, so nearest first comes from this sort.
    std::sort(rays.hits.begin(), rays.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : rays.hits) {
        RaycastHit hit;
        btVector3 point;
        // The callback stores only the fraction, so the point is worked out here. Hits that map to
        // no collider are dropped, and several hits on one collider are not merged.
        point.setInterpolate3(from, to, h.fraction);
        if (fill(*bullet_, h.object, h.child, point, h.normal, h.fraction * max_distance, hit)) out.push_back(hit);
    }
    return out;
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, std::uint32_t layer_mask, RaycastHit* hit,
                            bool include_triggers) {
    // The segment's length serves as the maximum distance, so two equal points give no hit.
    return raycast(from, to - from, distance(from, to), layer_mask, hit, include_triggers);
}

std::vector<Collider*> PhysicsWorld::overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                                                 std::uint32_t layer_mask, bool include_triggers) {
    sync_for_query();
    // Negative extents are mirrored and flat ones get a little thickness: (0.5, 0, -2) becomes
    // (0.5, 0.0001, 2).
    btBoxShape box(to_bt(glm::max(glm::abs(half_extents), Vec3{1e-4f})));
    box.setMargin(0);
    // The probe is a local object that is never added to the world; it only has to outlive the
    // contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(to_bt(rotation), to_bt(center)));
    Overlaps overlaps(*bullet_, &probe, layer_mask, include_triggers);
    bullet_->world().contactTest(&probe, overlaps);
    // The move is needed because returning a member of a local would otherwise copy the vector.
    return std::move(overlaps.found);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const Vec3& center, float radius, std::uint32_t layer_mask,
                                                    bool include_triggers) {
    sync_for_query();
    // A zero or negative radius becomes 0.0001, which makes the query nearly a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    Overlaps overlaps(*bullet_, &probe, layer_mask, include_triggers);
    bullet_->world().contactTest(&probe, overlaps);
    return std::move(overlaps.found);
}

void PhysicsWorld::scene_closing() {
    bullet_->close();
    // Back to the value that matches no real phase, so a later query syncs again.
    synced_ = {};
}

void PhysicsWorld::fixed_step(float dt) {
    // Syncing comes first so the simulation starts from where the game has put the objects.
    bullet_->sync(true);
    bullet_->step(dt);
    synced_ = phase();
    send_trigger_events();
}

void PhysicsWorld::send_trigger_events() {
    // Handlers may disable colliders or start more overlaps' worth of changes: work from a copy
    // and look every collider up again before each delivery.
    const std::vector<std::uint64_t> begun = bullet_->begun();
    // Tells self's components about other. Ids are resolved again for each component because a
    // handler may have removed either collider, and components are reached by index with the size
    // checked each time because a handler may change the list.
    auto deliver = [this](std::uint32_t self_id, std::uint32_t other_id) {
        for (std::size_t i = 0;; ++i) {
            detail::ColliderProxy* self = bullet_->proxy(self_id);
            detail::ColliderProxy* other = bullet_->proxy(other_id);
            if (!self || !other || !is_live(*self->collider) || !is_live(*other->collider)) return;
            SceneObject& object = self->collider->object();
            if (i >= object.components().size()) return;
            Component& c = *object.components()[i];
            if (c.is_active_and_enabled() && !c.is_destroying()) c.on_trigger_enter(*other->collider);
        }
    };
    for (std::uint64_t key : begun) {
        // The key packs two ids, the first in the high 32 bits: 0x0000000500000009 gives 5 and 9.
        // Each side is then told about the other.
        const auto a = static_cast<std::uint32_t>(key >> 32);
        const auto b = static_cast<std::uint32_t>(key & 0xffffffffu);
        deliver(a, b);
        deliver(b, a);
    }
}

}  // namespace fm
