#pragma once
// The Bullet side of PhysicsWorld. Only the physics sources include this header: the rest of the
// game never sees Bullet.
//
// Every collider in the world has a ColliderProxy. A static collider, a trigger or a character has
// its own collision object; a solid collider on a Rigidbody's object is a child of that body's
// compound shape instead. Each collision object carries, in its user fields, its layer (index 1),
// its kind flags (index 2) and the proxy id of its collider (index 3); its user pointer is the
// Owner of its proxy.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/physics/broadphase.hpp"
#include "engine/physics/collider.hpp"

namespace fm {

class Rigidbody;
class SceneObject;
class Transform;

namespace detail {

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 to_vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm stores (w, x, y, z) in its constructor order; Bullet takes (x, y, z, w).
inline btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Kinds of collision object, in user index 2.
enum Kind : int {
    kind_trigger = 1,
    kind_terrain = 2,
    kind_dynamic = 4,    // a dynamic body
    kind_body = 8,       // a body's compound (dynamic or kinematic)
    kind_empty = 16,     // a body without solid colliders: pairs with nothing
    kind_character = 32,
    kind_fixed = 64,     // a static solid collider
};

struct MeshShape;
struct BodyProxy;

// The bounds of the shapes that move by the thousand (ants' bodies and senses), worked out from the
// pose with the very sums the shapes' own getAabb does, so that moving them reads no shape and
// makes no virtual call. `half` holds the extents along the shape's own axes, margin included.
struct ShapeBounds {
    enum class Form { shape, sphere, rotated };
    Form form = Form::shape;  // shape: ask the shape
    btVector3 half{0, 0, 0};
    // The shape's bounds at the pose, the same numbers as shape.getAabb(pose, lo, hi).
    void at(const btCollisionShape& shape, const btTransform& pose, btVector3& lo, btVector3& hi) const;
    static ShapeBounds of(const btCollisionShape& shape);
};

struct ColliderProxy : Owner {
    // First what the scan for moved colliders reads and writes each step, in as few cache lines
    // as it fits: thousands of ants' colliders lie all over the heap, and the scan waits on each.
    int layer = 0;
    bool scaled = true;
    bool rotates = true;
    bool awake = false;      // woken for the next step because it moved or is new
    bool unbounded = false;  // placed for the step: its broadphase bounds wait for the step
    bool fixed = false;      // standalone and static: moving it wakes the bodies near it
    ShapeBounds bounds;      // how the shape's bounds follow from its pose
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // the shape's bounds at its standalone object's pose
    btDbvtVolume slack;                   // a copy of its broadphase tree bounds
    Vec3 offset{0.0f};  // shape origin from the object origin, in the object's rotated frame
    Vec3 scale{1.0f};   // world scale the shape was built for
    const Transform* transform = nullptr;
    std::unique_ptr<btCollisionObject> standalone;  // null while part of a body or not built
    ColliderProxy* next_on_mover = nullptr;         // the next standalone collider of the same object
    btBroadphaseProxy* handle = nullptr;            // its standalone object's broadphase entry
    std::unique_ptr<btCollisionShape> shape;

    Collider* collider = nullptr;
    std::uint32_t id = 0;
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::sphere;
    std::shared_ptr<MeshShape> mesh;   // shared triangle tree of a mesh collider
    std::shared_ptr<const void> data;  // heights of a terrain collider
    BodyProxy* body = nullptr;
    std::size_t mover = 0;   // index in BulletWorld::movers_ while standalone
    std::size_t waking = 0;  // index in BulletWorld::waking_ while awake
};

struct BodyProxy : Owner {
    Rigidbody* rigidbody = nullptr;
    const Transform* transform = nullptr;
    std::uint32_t version = 0;
    int layer = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> parts;
    bool in_world = false;
    bool awake = false;  // was awake after the last step: its object still needs the final pose
    btDbvtNode* bound = nullptr;  // its leaf in BulletWorld::dynamic_bounds_, while it has one
};

// The standalone colliders of one object (an ant's body and its senses), with the transform
// version and layer they were last placed at; kept dense so that the scan for what moved reads
// only the object and its transform of each.
struct Mover {
    const Transform* transform;
    const SceneObject* object;
    std::uint32_t version;
    int layer;
    ColliderProxy* first;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<std::uint32_t, 32>& collide) : collide_(&collide) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const std::array<std::uint32_t, 32>* collide_;
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();

    btDiscreteDynamicsWorld& world();
    const btDiscreteDynamicsWorld& world() const;
    Vec3 gravity() const { return gravity_; }
    void set_gravity(const Vec3& g);
    void set_layers_collide(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;

    void add(Collider& c);
    void remove(Collider& c);
    // Builds the collider's shape again, keeping its identity (overlaps that go on stay on).
    void rebuild(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    // Applies the body's settings (kinematic, mass, gravity, freezes, drag) and its colliders.
    void configure(BodyProxy& b, bool reset_motion);

    // Moves what moved and builds the shapes that can be built now. for_step: the step that
    // follows refreshes the bounds of what moved.
    void sync(bool for_step);
    // A standalone collider whose object was just moved by physics code: place it now.
    void placed(ColliderProxy& p);
    void step(float dt);
    // Trigger overlaps that began in the last step, as pairs of proxy ids.
    const std::vector<std::uint64_t>& begun() const { return begun_; }

    ColliderProxy* proxy(std::uint32_t id) const;
    // The collider a query hit: the object's own, or a body's child by its index.
    ColliderProxy* proxy_of(const btCollisionObject* object, int child) const;
    static int layer_of(const btCollisionObject* o) { return o->getUserIndex(); }
    static int kind_of(const btCollisionObject* o) { return o->getUserIndex2(); }
    static const Owner& owner_of(const btCollisionObject* o) { return *static_cast<const Owner*>(o->getUserPointer()); }

    // Drops every collider and body at once when all of them belong to dying objects, and starts
    // an empty world as a new scene's: taking bodies out one by one costs Bullet a search of all
    // its bodies each, the square of their number for a whole scene. While some belong to objects
    // that stay, it leaves the world as it is and they go one by one.
    void close();

    btTransform pose_of(const ColliderProxy& p) const;
    static btTransform pose_at(const ColliderProxy& p, const Vec3& position, const Quat& rotation);
    std::size_t collider_count() const { return live_; }
    std::size_t body_count() const { return bodies_.size(); }

private:
    // The broadphase, solver and world of an empty world. The collision configuration and the
    // dispatcher stay for the scene's life: every pair and contact goes back to their pools when
    // a world goes, and filling their pools of 16,384 entries again is work a close can skip.
    void build_world();
    // Destroys the Bullet world with everything in it and forgets every proxy; the colliders and
    // bodies keep their settings (a body its velocities) and are left outside any world.
    void release_all();
    std::uint32_t take_slot(ColliderProxy* p);
    void free_slot(std::uint32_t id);
    // Gives the proxy its shape and puts it into the world: into its body or on its own.
    void attach(ColliderProxy& p);
    // Takes the proxy out of the world and drops its shape; the proxy itself stays.
    void detach(ColliderProxy& p);
    void build_shape(ColliderProxy& p, const ColliderGeometry& g);
    void make_standalone(ColliderProxy& p);
    void drop_standalone(ColliderProxy& p);
    // Moves a standalone collider to the pose of its object, read once for all its colliders.
    void place(ColliderProxy& p, const btTransform& pose, bool update_bounds);
    // Puts a new standalone collider on its object's mover, or takes it off.
    void join_mover(ColliderProxy& p);
    void leave_mover(ColliderProxy& p);
    // Hand-moved objects sleep between the steps they move in, so that Bullet neither refreshes
    // their bounds nor tests their pairs when nothing changed.
    void wake_for_step(ColliderProxy& p);
    void wake_bodies_near(const btVector3& min, const btVector3& max);
    // The broadphase bounds of the dynamic bodies alone, copied from the broadphase when the
    // next wake needs them: a wake then walks a tree of a few bodies instead of one that holds
    // every ant.
    void copy_dynamic_bounds();
    // A body's leaf there after the body changed, so that building a scene of many bodies does not
    // copy them all for each wake.
    void refresh_bound(BodyProxy& b);
    void drop_bound(BodyProxy& b);
    void collect_overlaps();
    // The bounds of what was placed for the step; Bullet's refresh of every awake body follows.
    void bound_placed();
    // Gives the broadphase a standalone collider's bounds at its pose, as Bullet's refresh would.
    void bound(ColliderProxy& p);
    // Makes a standalone collider's pairs again through the pair filter.
    void refilter(ColliderProxy& p);

    std::array<std::uint32_t, 32> collide_{};
    PairFilter filter_{collide_};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairs_;
    std::unique_ptr<Broadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    class Dynamics;
    std::unique_ptr<Dynamics> world_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<ColliderProxy*> slots_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_slots_;
    std::size_t live_ = 0;
    std::vector<Mover> movers_;
    std::vector<ColliderProxy*> waking_;    // woken for the next step
    std::vector<ColliderProxy*> unbuilt_;   // in the world once their mesh or terrain data exists
    std::vector<BodyProxy*> bodies_;
    std::unordered_map<const Mesh*, std::weak_ptr<MeshShape>> meshes_;
    btDbvt dynamic_bounds_;
    btNodeStack wake_stack_;  // kept between wakes: a wake per ant moved would allocate each
    bool dynamic_bounds_stale_ = true;  // a step may have moved the bodies' broadphase bounds
    std::vector<std::uint64_t> overlaps_, current_, begun_;
};

}  // namespace detail
}  // namespace fm
