/*
 * Keeps a Bullet dynamics world in step with the scene's colliders and rigid bodies. A collider's
 * proxy is either a collision object of its own, a child shape in its rigid body's compound, or
 * parked in unbuilt_ until it has data to collide with. sync carries changed transforms, layers
 * and scales into Bullet; step then simulates, writes the poses of dynamic bodies back to their
 * transforms and gathers the trigger overlaps. Standalone colliders on one transform share a
 * Mover, so one version check covers them all. Those touched since the last step wait in waking_,
 * active for that step and put to sleep after it.
 */
#include "engine/physics/bullet_world.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/mesh.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene_object.hpp"
#include "engine/terrain.hpp"

namespace fm::detail {
namespace {

// An id holds the slot in its low 20 bits and the slot's generation in the 12 above. Slot 5 in
// generation 3 gives 5 + 3 * 1048576 = 3145733.
constexpr std::uint32_t slot_bits = 20;
constexpr std::uint32_t slot_mask = (1u << slot_bits) - 1;
constexpr std::uint32_t generation_mask = (1u << (32 - slot_bits)) - 1;

constexpr int group_all = group_fixed | group_terrain | group_trigger | group_dynamic | group_kinematic;

// The smaller id goes into the high half, so (7, 3) and (3, 7) give the same key and sorting or
// comparing keys needs no care about order.
std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}

SceneObject* parent_object(const Transform& t) { return t.parent() ? &t.parent()->object() : nullptr; }

bool is_character(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

// Triggers, meshes, terrain and character controllers stay standalone even on an object with a
// rigid body. The kind is read from the proxy, so build_shape must have run first.
bool joins_body(const Collider& c, const ColliderProxy& p) {
    using K = ColliderGeometry::Kind;
    return !c.is_trigger() && (p.kind == K::sphere || p.kind == K::capsule || p.kind == K::box) && !is_character(c);
}

// The order of the tests decides the mixed cases: a character controller counts as a character
// even when it is a trigger, and terrain marked as a trigger is still fixed terrain. Terrain
// carries the fixed bit as well.
int standalone_kind(const ColliderProxy& p) {
    const bool terrain = p.kind == ColliderGeometry::Kind::terrain;
    if (is_character(*p.collider)) return kind_character;
    if (p.collider->is_trigger() && !terrain) return kind_trigger;
    return kind_fixed | (terrain ? kind_terrain : 0);
}

// Terrain is tested before fixed because it carries both bits. Characters match none of the tests
// and end up in the kinematic group.
int group_of(int kind) {
    if (kind & kind_trigger) return group_trigger;
    if (kind & kind_terrain) return group_terrain;
    if (kind & kind_fixed) return group_fixed;
    return group_kinematic;
}

// PairFilter wants each side's mask to accept the other's group, so these rows have to agree in
// both directions. Fixed, terrain and kinematic objects make no pairs among themselves; terrain
// meets dynamic bodies alone.
int mask_of(int group) {
    switch (group) {
        case group_trigger: return group_fixed | group_trigger | group_dynamic | group_kinematic;
        case group_dynamic: return group_all;
        case group_terrain: return group_dynamic;
        default: return group_trigger | group_dynamic;  // fixed, kinematic
    }
}

// Bullet multiplies velocity by (1 - damping)^dt, so this form makes it decay as exp(-drag * dt).
// A drag of 1 gives a damping of about 0.632, and a step of 0.02 s keeps about 98% of the speed.
// Negative drag counts as none, and from a drag of about 6.9 the upper limit holds.
float drag_to_damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 0.999f); }

// The leaves come from refresh_bound, which stores the body as their data. Activation also
// restarts the body's deactivation timer.
struct WakeBodies : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { static_cast<btCollisionObject*>(leaf->data)->activate(true); }
};

// Bullet's search for islands marks every object of the world twice a step, every ant's two
// colliders included, though only dynamic bodies ever join an island: the hand-moved colliders keep
// the marks of an object outside any island from the start. This one goes over the bodies alone, in
// the order of the world's own list, so that the islands are numbered and solved as Bullet's are.
class Islands : public btSimulationIslandManager {
public:
    explicit Islands(const std::vector<BodyProxy*>& bodies) : bodies_(&bodies) {}

    // Leaves in_order_ filled for storeIslandActivationState, which relies on the same bodies in
    // the same order later in the step.
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        in_order_.clear();
        for (const BodyProxy* b : *bodies_)
            if (b->in_world) in_order_.push_back(b->body.get());
        // configure takes bodies out of the world and adds them again, so the order of bodies_
        // need not be the world's order.
        std::sort(in_order_.begin(), in_order_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        int index = 0;
        for (btCollisionObject* o : in_order_) {
            // Tags are handed out without gaps because they index the union-find. For a dynamic, a
            // kinematic and another dynamic body the dynamic ones get 0 and 1, and two elements
            // are set up.
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        // The walk counts as updateActivationState did, so the nth dynamic body meets its own
        // union-find element. A different order here would give bodies one another's islands.
        for (btCollisionObject* o : in_order_) {
            if (o->isStaticOrKinematicObject()) {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
                continue;
            }
            o->setIslandTag(getUnionFind().find(index));
            // Bullet's island building later reads this field as an index into the world's object
            // array, so the set size it held until now is overwritten on purpose.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        }
    }

private:
    // Not owned: this is the BulletWorld's own list, read afresh at each step.
    const std::vector<BodyProxy*>* bodies_;
    std::vector<btCollisionObject*> in_order_;  // the bodies in the world, in its order
};

}  // namespace

// The triangles of one mesh, shared by every collider that uses it at any scale.
struct MeshShape {
    // The triangle array points into this mesh's vertices and indices, so it must outlive both
    // members below. Members are destroyed in reverse order, which takes the tree first and the
    // mesh last.
    std::shared_ptr<const Mesh> mesh;
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

// Works out the half extents once per shape so that at can bound a pose without a virtual call. A
// capsule along y with radius 0.5 and half height 1 gives (0.5, 1.5, 0.5).
ShapeBounds ShapeBounds::of(const btCollisionShape& shape) {
    ShapeBounds b;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = shape.getMargin();  // a sphere is all margin
            b.form = Form::sphere;
            b.half = btVector3(r, r, r);
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btScalar r = capsule.getRadius();
            b.form = Form::rotated;
            b.half = btVector3(r, r, r);
            b.half[capsule.getUpAxis()] = r + capsule.getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btScalar m = box.getMargin();
            b.form = Form::rotated;
            // Bullet keeps the margin inside the box's size, so adding it back gives the full half
            // extents.
            b.half = box.getHalfExtentsWithoutMargin() + btVector3(m, m, m);
            break;
        }
        default: break;
    }
    return b;
}

void ShapeBounds::at(const btCollisionShape& shape, const btTransform& pose, btVector3& lo, btVector3& hi) const {
    switch (form) {
        case Form::sphere:
            lo = pose.getOrigin() - half;
            hi = pose.getOrigin() + half;
            return;
        // Each world extent is the half size weighted by the absolute values of one row of the
        // rotation. A box of half size (2, 1, 1) turned 90 degrees about y gets (1, 1, 2).
        case Form::rotated: {
            const btMatrix3x3 abs_b = pose.getBasis().absolute();
            const btVector3 extent = half.dot3(abs_b[0], abs_b[1], abs_b[2]);
            lo = pose.getOrigin() - extent;
            hi = pose.getOrigin() + extent;
            return;
        }
        case Form::shape: shape.getAabb(pose, lo, hi); return;
    }
}

// Bullet refreshes the bounds of every awake object at the start of a step, going over all of them
// to find those. Hand-moved colliders placed for a query already have their bounds, and the world
// knows which ones were placed for the step: only those and the bodies are refreshed.
class BulletWorld::Dynamics : public btDiscreteDynamicsWorld {
public:
    Dynamics(BulletWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
             btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), owner_(&owner) {
        // Bullet's world destroys its island manager by an explicit destructor call and
        // btAlignedFree. The replacement is therefore allocated with btAlignedAlloc, and the one
        // the base class made is released in the same way first.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(owner.bodies_);
    }

    // Colliders placed for the step got their pose but not their broadphase bounds. They receive
    // them here, before pairs are searched.
    void updateAabbs() override {
        owner_->bound_placed();
        for (BodyProxy* b : owner_->bodies_)
            if (b->in_world && b->body->isActive()) updateSingleAabb(b->body.get());
    }

    // Bullet goes over every collision object to find the kinematic bodies awake; only bodies
    // can be kinematic, and the bodies are few next to the ants' colliders.
    void saveKinematicState(btScalar dt) override {
        for (BodyProxy* b : owner_->bodies_) {
            btRigidBody& body = *b->body;
            if (b->in_world && body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject())
                body.saveKinematicState(dt);
        }
    }

private:
    BulletWorld* owner_;
};

btDiscreteDynamicsWorld& BulletWorld::world() { return *world_; }
const btDiscreteDynamicsWorld& BulletWorld::world() const { return *world_; }

// Runs when the broadphase is about to make a pair, going from the cheapest test to the dearest:
// groups, layers, then owners. Since a verdict is not asked for again while the pair lives,
// changes of layer or parent must go through refilter or refreshBroadphaseProxy.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
    if (!(pa->m_collisionFilterGroup & pb->m_collisionFilterMask) || !(pb->m_collisionFilterGroup & pa->m_collisionFilterMask))
        return false;
    const auto* a = static_cast<const btCollisionObject*>(pa->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pb->m_clientObject);
    // One direction is enough, as set_layers_collide keeps the matrix symmetric.
    if (!(((*collide_)[static_cast<std::size_t>(BulletWorld::layer_of(a))] >> BulletWorld::layer_of(b)) & 1u)) return false;
    const Owner& oa = BulletWorld::owner_of(a);
    const Owner& ob = BulletWorld::owner_of(b);
    // Colliders of one object ignore each other, and so do those of a parent and its direct child.
    // Siblings and more distant relatives still pair.
    return oa.object != ob.object && oa.parent != ob.object && ob.parent != oa.object;
}

BulletWorld::BulletWorld() {
    // Every layer collides with every other until set_layers_collide says otherwise.
    collide_.fill(0xffffffffu);
    btDefaultCollisionConstructionInfo info;
    // Manifolds and collision algorithms come from these pools, and Bullet falls back to slower
    // general allocation once a pool is full.
    info.m_defaultMaxPersistentManifoldPoolSize = 16384;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    build_world();
}

// Creates what release_all destroys, each part after those it points to. The configuration and the
// dispatcher are kept across close, and gravity comes from gravity_, so a rebuilt world keeps the
// last value set.
void BulletWorld::build_world() {
    pairs_ = std::make_unique<PairCache>();
    broadphase_ = std::make_unique<Broadphase>(pairs_.get(), collide_);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<Dynamics>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(to_bt(gravity_));
}

// Components may outlive the world, so their pointers to it are cleared first. This has to come
// before release_all, which deletes the proxies that lead to the components.
BulletWorld::~BulletWorld() {
    for (BodyProxy* b : bodies_) b->rigidbody->world_ = nullptr;
    for (ColliderProxy* p : slots_)
        if (p) p->collider->world_ = nullptr;
    release_all();
}

// Drops everything at once when each owner is already being destroyed, instead of taking objects
// out one by one. Later remove calls find a null proxy and return. A single living owner makes
// this do nothing, while an empty world is simply rebuilt.
void BulletWorld::close() {
    auto dying = [](const Owner* o) { return o->object->is_destroying(); };
    if (!std::all_of(bodies_.begin(), bodies_.end(), dying)) return;
    if (!std::all_of(slots_.begin(), slots_.end(), [&](const ColliderProxy* p) { return !p || dying(p); })) return;
    release_all();
    build_world();
}

void BulletWorld::release_all() {
    // Bullet's world takes each of its objects out of the broadphase on its way out, in one pass;
    // the objects themselves belong to the proxies and go after it.
    world_.reset();
    // The world holds plain pointers to the solver, the broadphase and the pair cache, so they go
    // after it, the pair cache following the broadphase that uses it.
    solver_.reset();
    broadphase_.reset();
    pairs_.reset();
    for (BodyProxy* b : bodies_) {
        Rigidbody& rb = *b->rigidbody;
        // The velocities live in the Bullet body while there is one. They are handed back so that
        // the component still has them afterwards.
        rb.velocity_ = to_vec(b->body->getLinearVelocity());
        rb.angular_velocity_ = to_vec(b->body->getAngularVelocity());
        rb.proxy_ = nullptr;
        delete b;
    }
    for (ColliderProxy* p : slots_)
        if (p) {
            p->collider->proxy_ = nullptr;
            delete p;
        }
    bodies_.clear();
    slots_.clear();
    generations_.clear();
    free_slots_.clear();
    live_ = 0;
    movers_.clear();
    waking_.clear();
    unbuilt_.clear();
    meshes_.clear();
    dynamic_bounds_.clear();
    // The proxies that pointed at the tree's leaves are gone, so the next search must start from a
    // fresh copy.
    dynamic_bounds_stale_ = true;
    overlaps_.clear();
    current_.clear();
    begun_.clear();
}

void BulletWorld::set_gravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(to_bt(g));
    // Bodies opt out of the world's gravity in configure, so each one has to be given the new
    // value here. Waking them lets a sleeping body respond to it.
    for (BodyProxy* b : bodies_)
        if (!b->rigidbody->is_kinematic() && b->rigidbody->use_gravity()) {
            b->body->setGravity(to_bt(g));
            b->body->activate(true);
        }
}

void BulletWorld::set_layers_collide(int a, int b, bool collide) {
    // The range test comes first because the shifts and array accesses below need layers from 0 to
    // 31. Asking for the state already in force returns early and spares making pairs again.
    if (a < 0 || b < 0 || a >= 32 || b >= 32 || layers_collide(a, b) == collide) return;
    auto set = [&](int x, int y) {
        if (collide)
            collide_[static_cast<std::size_t>(x)] |= 1u << y;
        else
            collide_[static_cast<std::size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Pairs are filtered when they are made: make the affected objects' pairs again, and test
    // them in the next step so that overlaps that go on are not taken for new ones.
    for (const Mover& m : movers_)
        for (ColliderProxy* p = m.first; p; p = p->next_on_mover)
            if (p->layer == a || p->layer == b) {
                refilter(*p);
                wake_for_step(*p);
            }
    for (BodyProxy* body : bodies_)
        if (body->in_world && (body->layer == a || body->layer == b)) {
            world_->refreshBroadphaseProxy(body->body.get());
            refresh_bound(*body);
            body->body->activate(true);
        }
}

bool BulletWorld::layers_collide(int a, int b) const {
    if (a < 0 || b < 0 || a >= 32 || b >= 32) return false;
    // Bit b of word a tells whether the two layers meet.
    return (collide_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// ---- ids ----

std::uint32_t BulletWorld::take_slot(ColliderProxy* p) {
    // The slot freed last is reused first. Its generation goes up by one, so an id from the
    // previous holder no longer matches in proxy.
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(nullptr);
        generations_.push_back(0);
    }
    std::uint32_t& gen = generations_[slot];
    gen = (gen + 1) & generation_mask;
    // Generation 4095 wraps to 0 and is moved on to 1. The very first collider gets slot 0 in
    // generation 1, which is id 1048576.
    if (gen == 0) gen = 1;  // id 0 means "none"
    slots_[slot] = p;
    return slot | (gen << slot_bits);
}

void BulletWorld::free_slot(std::uint32_t id) {
    // The generation stays as it is, for take_slot to raise when the slot is used again.
    slots_[id & slot_mask] = nullptr;
    free_slots_.push_back(id & slot_mask);
}

// The slot finds the candidate and the full id confirms it, so an outdated id gives null. So does
// 0, because take_slot hands out no such id.
ColliderProxy* BulletWorld::proxy(std::uint32_t id) const {
    const std::uint32_t slot = id & slot_mask;
    if (slot >= slots_.size()) return nullptr;
    ColliderProxy* p = slots_[slot];
    return p && p->id == id ? p : nullptr;
}

// A body stands for several colliders, so the child index of the contact or hit picks the one
// meant. An index outside the compound gives null.
ColliderProxy* BulletWorld::proxy_of(const btCollisionObject* o, int child) const {
    if (kind_of(o) & kind_body) {
        const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
        if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderProxy*>(compound->getChildShape(child)->getUserPointer());
    }
    // The user pointer was stored as an Owner pointer, so it must come back from void as one
    // before the cast down to the proxy.
    return static_cast<ColliderProxy*>(static_cast<Owner*>(o->getUserPointer()));
}

// ---- shapes ----

void BulletWorld::build_shape(ColliderProxy& p, const ColliderGeometry& g) {
    using K = ColliderGeometry::Kind;
    // Set ahead of the switch because joins_body and standalone_kind read the kind afterwards.
    p.kind = g.kind;
    p.scaled = g.scaled;
    p.rotates = g.rotates;
    p.scale = p.transform->lossy_scale();
    // Sizes take the absolute scale, while the offset keeps the sign. Under a scale of -2 on x, a
    // centre at x = 1 moves to -2 and the size doubles.
    const Vec3 s = g.scaled ? glm::abs(p.scale) : Vec3{1.0f};
    const Vec3 center = p.collider->center();
    p.offset = g.scaled ? center * p.scale : center;
    constexpr float tiny = 1e-4f;
    switch (g.kind) {
        case K::sphere:
            // A sphere cannot be stretched, so the largest of the three scales applies. The lower
            // limit keeps a zero radius or scale from making a degenerate shape.
            p.shape = std::make_unique<btSphereShape>(std::max(g.radius * std::max({s.x, s.y, s.z}), tiny));
            break;
        case K::capsule: {
            const int a = std::clamp(g.axis, 0, 2);
            // The larger scale across the axis sets the radius, and Bullet wants the length
            // without its two caps. Radius 0.5 and height 2 along y under scale (1, 2, 3) give a
            // radius of 1.5 and a cylinder of 4 - 3 = 1. A height below two radii leaves a plain
            // ball.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float r = std::max(g.radius * across, tiny);
            const float cylinder = std::max(g.height * s[a] - 2.0f * r, 0.0f);
            if (a == 0)
                p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (a == 1)
                p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case K::box: {
            const Vec3 half = glm::max(g.size * 0.5f * s, Vec3{tiny});
            auto box = std::make_unique<btBoxShape>(to_bt(half));
            // The margin lies inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
            p.shape = std::move(box);
            break;
        }
        case K::mesh: {
            if (!g.mesh || g.mesh->triangle_count() == 0) break;
            const Mesh& mesh = *g.mesh;
            const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
            // Bullet reads vertices by index without checking, so one index beyond the last vertex
            // rejects the mesh. Eight vertices allow indices 0 to 7.
            if (std::any_of(mesh.indices.begin(), mesh.indices.end(), [n](std::uint32_t i) { return i >= n; })) break;
            // The cache holds weak pointers keyed by the mesh's address. While an entry is alive
            // its MeshShape keeps the mesh alive too, so the address cannot pass to another mesh.
            std::shared_ptr<MeshShape> shared = meshes_[&mesh].lock();
            if (!shared) {
                shared = std::make_shared<MeshShape>();
                shared->mesh = g.mesh;
                // Bullet stores these addresses and strides and copies no data; shared->mesh keeps
                // the arrays in place.
                btIndexedMesh part;
                part.m_numTriangles = static_cast<int>(mesh.triangle_count());
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
                part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
                part.m_numVertices = static_cast<int>(mesh.vertices.size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
                part.m_vertexStride = sizeof(Vec3);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                shared->triangles.addIndexedMesh(part, PHY_INTEGER);
                shared->tree = std::make_unique<btBvhTriangleMeshShape>(&shared->triangles, true);
                // The lookup above may have left an empty entry under this very key. The sweep
                // removes it with the other expired ones, so the new entry is written only
                // afterwards.
                std::erase_if(meshes_, [](const auto& entry) { return entry.second.expired(); });
                meshes_[&mesh] = shared;
            }
            p.mesh = shared;
            // The tree is built once in unscaled mesh space, and this light wrapper applies the
            // collider's own scale, sign included.
            p.shape = std::make_unique<btScaledBvhTriangleMeshShape>(shared->tree.get(), to_bt(p.scale));
            break;
        }
        case K::terrain: {
            if (!g.terrain) break;
            const TerrainData& t = *g.terrain;
            // Bullet centres the heightfield on its bounding box.
            auto field = std::make_unique<btHeightfieldTerrainShape>(t.resolution(), t.resolution(), t.heights().data(),
                                                                    t.min_height(), t.max_height(), 1, false);
            field->setLocalScaling(btVector3(t.cell(), 1.0f, t.cell()));
            field->buildAccelerator();
            // Shifts the centred shape so that the terrain's corner lies at the object's position.
            // Heights from -2 to 10 give a vertical offset of 4.
            p.offset = {0.5f * t.size_xz(), 0.5f * (t.min_height() + t.max_height()), 0.5f * t.size_xz()};
            // The heightfield reads the heights through a pointer, so the proxy holds on to the
            // data for as long as the shape lives.
            p.data = g.terrain;
            p.shape = std::move(field);
            break;
        }
    }
    if (p.shape) {
        // These marks lead from a compound's child back to its collider: proxy_of reads the
        // pointer, and collect_overlaps reads the id.
        p.shape->setUserPointer(&p);
        p.shape->setUserIndex(static_cast<int>(p.id));
        p.bounds = ShapeBounds::of(*p.shape);
    }
}

btTransform BulletWorld::pose_of(const ColliderProxy& p) const {
    return pose_at(p, p.transform->position(), p.transform->rotation());
}

btTransform BulletWorld::pose_at(const ColliderProxy& p, const Vec3& position, const Quat& rotation) {
    // A collider that does not rotate stays upright, and its offset is not turned either. With
    // offset (0, 1, 0) and a turn of 90 degrees about x it stays above the object, where a
    // rotating one would sit at (0, 0, 1).
    if (!p.rotates) return btTransform(btQuaternion::getIdentity(), to_bt(position + p.offset));
    return btTransform(to_bt(rotation), to_bt(position + rotation * p.offset));
}

// ---- colliders ----

void BulletWorld::make_standalone(ColliderProxy& p) {
    // Needs a built shape. Flags, pose and user data are set before the object is added, because
    // the broadphase computes bounds and filters pairs at that moment.
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.get());
    o->setUserPointer(static_cast<Owner*>(&p));
    p.layer = p.object->layer();  // it may have changed while the collider was part of a body
    o->setUserIndex(p.layer);
    const int kind = standalone_kind(p);
    o->setUserIndex2(kind);
    o->setUserIndex3(static_cast<int>(p.id));
    if (kind & kind_fixed) {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    } else {
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kind & kind_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
    }
    // Sleep is the resting state between steps. Bullet skips a pair when both its objects are
    // inactive, so colliders that have not changed cost no contact tests among themselves.
    o->forceActivationState(ISLAND_SLEEPING);
    const btTransform pose = pose_of(p);
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    p.bounds.at(*p.shape, pose, p.lo, p.hi);
    p.fixed = kind & kind_fixed;
    const int group = group_of(kind);
    world_->addCollisionObject(o.get(), group, mask_of(group));
    // The broadphase handle exists only once the object has been added.
    p.handle = o->getBroadphaseHandle();
    p.slack = Broadphase::bounds_of(p.handle);
    p.standalone = std::move(o);
    join_mover(p);
    wake_for_step(p);
    // Bodies already asleep here would otherwise not notice the new obstacle.
    if (p.fixed) wake_bodies_near(p.lo, p.hi);
}

void BulletWorld::drop_standalone(ColliderProxy& p) {
    btCollisionObject* o = p.standalone.get();
    if (!o) return;
    if (p.fixed) wake_bodies_near(p.lo, p.hi);  // whatever rested on it must fall
    if (p.awake) {
        // The last entry fills the gap and takes over its index. If p is itself the last one, it
        // is written onto itself and then popped.
        waking_[p.waking] = waking_.back();
        waking_[p.waking]->waking = p.waking;
        waking_.pop_back();
        p.awake = false;
    }
    world_->removeCollisionObject(o);
    leave_mover(p);
    p.standalone.reset();
    p.handle = nullptr;
    p.fixed = false;
}

// Looks for another standalone collider of the same object on the same transform and joins its
// list at the head. Without one, a new Mover starts with the present version and layer, so sync
// leaves it alone until something changes.
void BulletWorld::join_mover(ColliderProxy& p) {
    for (const Collider* c : p.object->get_all<Collider>()) {
        ColliderProxy* other = c->proxy_;
        if (!other || other == &p || !other->standalone || other->transform != p.transform) continue;
        p.mover = other->mover;
        p.next_on_mover = std::exchange(movers_[p.mover].first, &p);
        return;
    }
    p.mover = movers_.size();
    p.next_on_mover = nullptr;
    movers_.push_back({p.transform, p.object, p.transform->world_version(), p.layer, &p});
}

// Unlinks through a pointer to the link, so the head needs no case of its own. When the list
// empties, the last Mover moves into its place and its colliders learn the new index. A Mover
// index or reference is therefore not stable across this call.
void BulletWorld::leave_mover(ColliderProxy& p) {
    Mover& m = movers_[p.mover];
    ColliderProxy** link = &m.first;
    while (*link != &p) link = &(*link)->next_on_mover;
    *link = p.next_on_mover;
    p.next_on_mover = nullptr;
    if (m.first) return;
    m = movers_.back();
    for (ColliderProxy* q = m.first; q; q = q->next_on_mover) q->mover = p.mover;
    movers_.pop_back();
}

// Calling it twice does no harm. The position in waking_ is remembered so that drop_standalone can
// take the proxy out without a search.
void BulletWorld::wake_for_step(ColliderProxy& p) {
    if (p.awake || !p.standalone) return;
    p.awake = true;
    p.standalone->forceActivationState(ACTIVE_TAG);
    p.waking = waking_.size();
    waking_.push_back(&p);
}

void BulletWorld::place(ColliderProxy& p, const btTransform& pose, bool update_bounds) {
    // Bodies resting on a static collider where it was must fall; bodies where it arrives must
    // notice it.
    if (p.fixed) wake_bodies_near(p.lo, p.hi);
    p.bounds.at(*p.shape, pose, p.lo, p.hi);
    if (p.fixed) wake_bodies_near(p.lo, p.hi);
    // Written in place: setWorldTransform also counts a revision no part of the world reads, a
    // read of a line of the object that thousands of ants moved each step would each wait for.
    p.standalone->getWorldTransform() = pose;
    if (update_bounds) bound(p);
    // With update_bounds false the broadphase keeps the old bounds until bound_placed runs, so a
    // query made in between would search the old place.
    p.unbounded = !update_bounds;
    wake_for_step(p);
}

void BulletWorld::bound(ColliderProxy& p) {
    // As Bullet's own refresh: the shape's bounds widened by the contact threshold. A moving
    // collider of absurd size goes through that refresh, which takes it out of the simulation
    // with a warning.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 lo = p.lo, hi = p.hi;
    lo -= threshold;
    hi += threshold;
    if (!p.fixed && (hi - lo).length2() >= btScalar(1e12)) {
        world_->updateSingleAabb(p.standalone.get());
        p.slack = Broadphase::bounds_of(p.handle);
        return;
    }
    // Most moves stay inside the stretched bounds the tree holds for the collider; those change
    // nothing but the bounds the proxy records, and the copy here spares reading the tree.
    if (p.slack.Contain(btDbvtVolume::FromMM(lo, hi))) {
        Broadphase::record(p.handle, lo, hi);
        return;
    }
    broadphase_->setAabb(p.handle, lo, hi, dispatcher_.get());
    // setAabb has given the leaf new stretched bounds, so the copy is taken again.
    p.slack = Broadphase::bounds_of(p.handle);
}

// Bullet destroys the broadphase proxy and creates another, which drops the old pairs and runs the
// filter for new ones. The stored handle and the copy of its bounds are void after that and must
// be read again.
void BulletWorld::refilter(ColliderProxy& p) {
    world_->refreshBroadphaseProxy(p.standalone.get());
    p.handle = p.standalone->getBroadphaseHandle();
    p.slack = Broadphase::bounds_of(p.handle);
}

void BulletWorld::bound_placed() {
    for (ColliderProxy* p : waking_)
        if (std::exchange(p->unbounded, false)) bound(*p);
}

// Moves the colliders sharing p's transform to its present pose at once, with bounds ready for
// queries. Storing the version keeps sync from doing it again, and would also hide a change of
// scale or parent, so it suits changes of position and rotation alone.
void BulletWorld::placed(ColliderProxy& p) {
    if (!p.standalone) return;
    Mover& m = movers_[p.mover];
    const Vec3 position = m.transform->position();
    const Quat rotation = m.transform->rotation();
    for (ColliderProxy* q = m.first; q; q = q->next_on_mover) place(*q, pose_at(*q, position, rotation), true);
    m.version = m.transform->world_version();
}

void BulletWorld::add(Collider& c) {
    auto* p = new ColliderProxy;
    p->collider = &c;
    p->object = &c.object();
    p->transform = &c.transform();
    p->parent = parent_object(c.transform());
    p->layer = c.object().layer();
    // The id is taken before attach because build_shape writes it into the shape.
    p->id = take_slot(p);
    ++live_;
    c.proxy_ = p;
    attach(*p);
}

// Used for new, rebuilt and rescaled colliders and for those that waited for data. If the object's
// Rigidbody has no proxy yet, the collider becomes standalone and add(Rigidbody&) takes it over
// later.
void BulletWorld::attach(ColliderProxy& p) {
    build_shape(p, p.collider->geometry());
    if (!p.shape) {
        unbuilt_.push_back(&p);  // nothing to collide with yet: no mesh, no terrain data
        return;
    }
    auto* rb = p.object->get<Rigidbody>();
    if (rb && rb->proxy_ && joins_body(*p.collider, p)) {
        p.body = rb->proxy_;
        p.body->parts.push_back(&p);
        // The mass properties change with the new part, but the body keeps the speed it has.
        configure(*p.body, false);
    } else {
        make_standalone(p);
    }
}

// Undoes attach from whichever state the proxy is in, keeping the proxy and its id. The shape is
// freed last, since Bullet still points at it until configure or drop_standalone has let go of it.
void BulletWorld::detach(ColliderProxy& p) {
    if (BodyProxy* b = p.body) {
        b->parts.erase(std::find(b->parts.begin(), b->parts.end(), &p));
        p.body = nullptr;
        configure(*b, false);
    } else if (p.standalone) {
        drop_standalone(p);
    } else {
        unbuilt_.erase(std::find(unbuilt_.begin(), unbuilt_.end(), &p));
    }
    p.shape.reset();
    p.mesh.reset();
    p.data.reset();
}

// The proxy stays the same, so ids handed out for this collider remain valid while its shape is
// made from the current geometry.
void BulletWorld::rebuild(Collider& c) {
    if (!c.proxy_) return;
    detach(*c.proxy_);
    attach(*c.proxy_);
}

void BulletWorld::remove(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    detach(*p);
    free_slot(p->id);
    --live_;
    c.proxy_ = nullptr;
    delete p;
}

// ---- bodies ----

void BulletWorld::add(Rigidbody& rb) {
    auto* b = new BodyProxy;
    b->rigidbody = &rb;
    b->object = &rb.object();
    b->transform = &rb.transform();
    b->parent = parent_object(rb.transform());
    b->layer = rb.object().layer();
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    // There is no motion state: sync writes poses into the body and step reads them back.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(static_cast<Owner*>(b));
    rb.proxy_ = b;
    bodies_.push_back(b);
    // Takes over the colliders that became standalone before the body existed. Those still waiting
    // in unbuilt_ join through attach once they have data.
    for (Collider* c : rb.object().get_all<Collider>()) {
        ColliderProxy* p = c->proxy_;
        if (!p || !p->standalone || !joins_body(*c, *p)) continue;
        drop_standalone(*p);
        p->body = b;
        b->parts.push_back(p);
    }
    configure(*b, true);
}

void BulletWorld::remove(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    rb.velocity_ = to_vec(b->body->getLinearVelocity());
    rb.angular_velocity_ = to_vec(b->body->getAngularVelocity());
    if (b->in_world) world_->removeRigidBody(b->body.get());
    // Both the flag and the leaf are cleared before the parts turn standalone. make_standalone may
    // search for bodies to wake, and a fresh copy made then still walks over this body but leaves
    // it out.
    b->in_world = false;
    drop_bound(*b);
    for (ColliderProxy* p : b->parts) {
        p->body = nullptr;
        make_standalone(*p);
    }
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), b));
    rb.proxy_ = nullptr;
    delete b;
}

// Sets the body up anew from its Rigidbody and parts, then puts it back into the world, where its
// group, mask and pairs are made afresh. With reset_motion false a dynamic body keeps its present
// velocity, so gaining a part or changing layer does not stop it.
void BulletWorld::configure(BodyProxy& b, bool reset_motion) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (b.in_world) {
        world_->removeRigidBody(&body);
        b.in_world = false;
    }
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    // Parts are shifted by their offsets and not turned, so the body's origin, which Bullet takes
    // as the centre of mass, is the object's own position.
    for (ColliderProxy* p : b.parts)
        b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), to_bt(p->offset)), p->shape.get());

    const bool dynamic = !rb.is_kinematic();
    b.layer = rb.object().layer();
    body.setUserIndex(b.layer);
    body.setUserIndex2(kind_body | (dynamic ? kind_dynamic : 0) | (b.parts.empty() ? kind_empty : 0));
    // Both motion bits start clear, so a body that was kinematic and is now dynamic carries
    // neither over.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);

    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        // Bullet treats a mass of zero as immovable, so a dynamic body gets at least a tiny one.
        const btScalar mass = std::max(rb.mass(), 1e-4f);
        // A lone shape at the origin knows its own inertia; the compound guesses from its box.
        if (b.parts.size() == 1 && b.parts[0]->offset == Vec3{0.0f})
            b.parts[0]->shape->calculateLocalInertia(mass, inertia);
        else if (!b.parts.empty())
            b.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * mass;  // nothing to turn about: keep the solver sane
        body.setMassProps(mass, inertia);
    } else {
        body.setMassProps(0, inertia);
    }
    body.updateInertiaTensor();
    body.setDamping(drag_to_damping(rb.drag()), drag_to_damping(rb.angular_drag()));
    const glm::bvec3 frozen = rb.frozen_rotation();
    // A factor of 0 blocks rotation about that world axis. Freezing x and z gives (0, 1, 0), a
    // body that turns only about y.
    body.setAngularFactor(btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1));
    // Without this flag addRigidBody would replace the gravity set on the next line with the
    // world's, and a body that opted out would fall.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(dynamic && rb.use_gravity() ? to_bt(gravity_) : btVector3(0, 0, 0));

    const btTransform pose(to_bt(b.transform->rotation()), to_bt(b.transform->position()));
    body.setWorldTransform(pose);
    // Setting both poses alike keeps Bullet from reading the jump as motion.
    body.setInterpolationWorldTransform(pose);
    b.version = b.transform->world_version();
    b.parent = parent_object(*b.transform);
    // A kinematic body starts at zero whatever it did before, as Bullet works out its velocity
    // from successive poses.
    if (reset_motion || !dynamic) {
        body.setLinearVelocity(dynamic ? to_bt(rb.velocity_) : btVector3(0, 0, 0));
        body.setAngularVelocity(dynamic ? to_bt(rb.angular_velocity_) : btVector3(0, 0, 0));
    }
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.clearForces();

    if (dynamic || !b.parts.empty()) {
        // A dynamic body without parts joins with group and mask 0: it falls and moves but pairs
        // with nothing. A kinematic one without parts stays out of the world.
        const int group = b.parts.empty() ? 0 : (dynamic ? group_dynamic : group_kinematic);
        world_->addRigidBody(&body, group, group ? mask_of(group) : 0);
        b.in_world = true;
        if (dynamic) {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        } else {
            // A kinematic body must stay awake, since saveKinematicState passes over sleeping
            // ones.
            body.forceActivationState(DISABLE_DEACTIVATION);
        }
        // Brings the broadphase leaf up to date before refresh_bound copies it.
        world_->updateSingleAabb(&body);
    }
    refresh_bound(b);
}

// Searches a separate tree of dynamic bodies, which is small next to the whole broadphase. The
// tree is copied only when a search needs it after a step, so many changes to fixed colliders
// share one copy.
void BulletWorld::wake_bodies_near(const btVector3& lo, const btVector3& hi) {
    if (bodies_.empty()) return;
    if (dynamic_bounds_stale_) copy_dynamic_bounds();
    const btDbvtNode* root = dynamic_bounds_.m_root;
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    if (!root || !Intersect(root->volume, box)) return;
    WakeBodies wake;
    dynamic_bounds_.collideTVNoStackAlloc(root, box, wake_stack_, wake);
}

void BulletWorld::copy_dynamic_bounds() {
    dynamic_bounds_.clear();
    // Cleared before the loop, because refresh_bound returns at once while the copy is stale.
    dynamic_bounds_stale_ = false;
    for (BodyProxy* b : bodies_) {
        // clear has already freed the leaf, so drop_bound must not try to remove it.
        b->bound = nullptr;
        refresh_bound(*b);
    }
}

// Replaces the body's leaf after a change of pose, layer or membership in the world. A body that
// is out of the world or kinematic ends up with none.
void BulletWorld::refresh_bound(BodyProxy& b) {
    if (dynamic_bounds_stale_) return;  // the copy that comes takes it
    drop_bound(b);
    btRigidBody* body = b.body.get();
    const btBroadphaseProxy* leaf = body->getBroadphaseHandle();
    // The broadphase's own leaf bounds, stretched as it stretches them: the same bodies wake as a
    // search of the whole broadphase would wake.
    if (b.in_world && leaf && (kind_of(body) & kind_dynamic))
        b.bound = dynamic_bounds_.insert(Broadphase::bounds_of(leaf), body);
}

void BulletWorld::drop_bound(BodyProxy& b) {
    // In a stale tree the leaf is merely forgotten, since the next copy clears the whole tree
    // before any search.
    if (b.bound && !dynamic_bounds_stale_) dynamic_bounds_.remove(b.bound);
    b.bound = nullptr;
}

// ---- stepping ----

void BulletWorld::sync(bool for_step) {
    // With for_step true, new bounds wait for the start of the step; with false they are written
    // at once, ready for queries. The list is swapped out first because attach may push proxies
    // back onto it.
    if (!unbuilt_.empty()) {
        std::vector<ColliderProxy*> waiting;
        waiting.swap(unbuilt_);
        for (ColliderProxy* p : waiting) attach(*p);  // back on the list while still without data
    }
    // Rescaled colliders are collected and handled after the loop, as drop_standalone can reorder
    // or shrink movers_ while it is being walked.
    std::vector<ColliderProxy*> rescaled;
    for (Mover& m : movers_) {
        const int layer = m.object->layer();
        const std::uint32_t v = m.transform->world_version();
        if (layer == m.layer && v == m.version) continue;
        m.layer = layer;
        const bool moved = v != m.version;
        m.version = v;
        SceneObject* parent = moved ? parent_object(*m.transform) : nullptr;
        const Vec3 position = moved ? m.transform->position() : Vec3{0.0f};
        const Quat rotation = moved ? m.transform->rotation() : identity_rotation;
        const Vec3 scale = moved ? m.transform->lossy_scale() : Vec3{1.0f};  // all share the transform
        // An ant's body and senses sit at the same offset: their pose is worked out once.
        btTransform pose;
        const ColliderProxy* posed = nullptr;
        for (ColliderProxy* q = m.first; q; q = q->next_on_mover) {
            ColliderProxy& p = *q;
            // The pair filter reads layers and parents only when a pair is made: after a change,
            // make the object's pairs again.
            bool pairs_changed = false;
            if (p.layer != layer) {
                p.layer = layer;
                p.standalone->setUserIndex(layer);
                pairs_changed = true;
            }
            if (moved) {
                pairs_changed = pairs_changed || parent != p.parent;
                p.parent = parent;
                if (p.scaled && scale != p.scale) {
                    // The rest is skipped because the collider leaves the world and returns below,
                    // taking its new pose and making its pairs with the parent and layer just
                    // stored.
                    rescaled.push_back(&p);
                    continue;
                }
                if (!posed || posed->offset != p.offset || posed->rotates != p.rotates) {
                    pose = pose_at(p, position, rotation);
                    posed = &p;
                }
                place(p, pose, !for_step);
            }
            if (pairs_changed) {
                // Comes after place, so the bounds made for the new broadphase proxy already fit
                // the new pose.
                refilter(p);
                wake_for_step(p);
            }
        }
    }
    for (ColliderProxy* p : rescaled) {
        // The old collision object must be gone before attach builds the new shape, which frees
        // the one it pointed to.
        drop_standalone(*p);
        attach(*p);
    }
    for (BodyProxy* b : bodies_) {
        const std::uint32_t v = b->transform->world_version();
        const bool relayered = b->object->layer() != b->layer;
        if (v == b->version && !relayered) continue;
        const bool rescale = std::any_of(b->parts.begin(), b->parts.end(),
                                         [&](ColliderProxy* p) { return p->transform->lossy_scale() != p->scale; });
        if (rescale) {
            if (b->in_world) {
                world_->removeRigidBody(b->body.get());  // before its compound loses the old shapes
                b->in_world = false;
            }
            // build_shape frees each old shape when it assigns the new one, so the compound has to
            // be emptied first.
            while (b->compound->getNumChildShapes() > 0)
                b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
            for (ColliderProxy* p : b->parts) build_shape(*p, p->collider->geometry());
            configure(*b, false);
            continue;
        }
        if (relayered) {
            // Adding the body again gives it pairs that fit the new layer. configure also reads
            // pose, version and parent, so nothing else is left to do.
            configure(*b, false);
            continue;
        }
        b->version = v;
        SceneObject* parent = parent_object(*b->transform);
        const bool reparented = parent != b->parent;
        b->parent = parent;
        if (!b->in_world) continue;  // it takes its pose when it joins the world
        if (reparented) world_->refreshBroadphaseProxy(b->body.get());
        const btTransform pose(to_bt(b->transform->rotation()), to_bt(b->transform->position()));
        // A kinematic body keeps its previous pose as the interpolation one: Bullet derives its
        // velocity from the two.
        b->body->setCenterOfMassTransform(pose);
        // A body moved from outside may have been asleep on something that is no longer beneath
        // it.
        if (!b->rigidbody->is_kinematic()) b->body->activate(true);
        if (!for_step) world_->updateSingleAabb(b->body.get());
        refresh_bound(*b);
    }
}

void BulletWorld::step(float dt) {
    // With zero substeps allowed, Bullet takes dt as one single step. Only what sync has already
    // carried over takes part.
    world_->stepSimulation(dt, 0, dt);
    bound_placed();  // a step of no time leaves them to us
    // The bodies have moved, but the tree is copied again only if something asks for it.
    if (!bodies_.empty()) dynamic_bounds_stale_ = true;
    for (ColliderProxy* p : waking_) {
        p->awake = false;
        p->standalone->forceActivationState(ISLAND_SLEEPING);
    }
    waking_.clear();
    for (BodyProxy* b : bodies_) {
        if (!b->in_world || b->rigidbody->is_kinematic()) continue;
        // A body that fell asleep in this step is written one last time, so its transform ends at
        // the resting pose. After that it is skipped until it wakes.
        const bool was_awake = std::exchange(b->awake, b->body->isActive());
        if (!b->awake && !was_awake) continue;
        const btTransform& t = b->body->getWorldTransform();
        b->rigidbody->transform().set_position_and_rotation(to_vec(t.getOrigin()), to_quat(t.getRotation()));
        // Writing the transform raised its version. Storing it keeps sync from taking the body's
        // own motion for a move from outside.
        b->version = b->transform->world_version();
    }
    collect_overlaps();
}

// Leaves the touching pairs with a trigger in overlaps_ and those absent from the previous step in
// begun_. If the last step had {A, B} and this one has {B, C}, begun_ becomes {C}.
void BulletWorld::collect_overlaps() {
    current_.clear();
    // Gives the collider's id straight from a standalone object, or from the child shape the
    // contact names in a body. 0 means no such child, and the pair is then passed over.
    auto id_of = [](const btCollisionObject* o, int child) -> std::uint32_t {
        if (!(kind_of(o) & kind_body)) return static_cast<std::uint32_t>(o->getUserIndex3());
        const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
        if (child < 0 || child >= compound->getNumChildShapes()) return 0;
        return static_cast<std::uint32_t>(compound->getChildShape(child)->getUserIndex());
    };
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const int kinds = kind_of(a) | kind_of(b);
        if (!(kinds & kind_trigger)) continue;
        // The pair cache keeps pairs that no longer touch for a while: only contacts at or below
        // zero distance count as an overlap.
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0) continue;
            const std::uint32_t ia = id_of(a, pt.m_index0), ib = id_of(b, pt.m_index1);
            if (ia && ib) current_.push_back(pair_key(ia, ib));
            if (!(kinds & kind_body)) break;  // one contact tells for a pair of plain objects
        }
    }
    // Both unique and set_difference need sorted input. Duplicates arise when several contact
    // points of a body belong to the same two colliders.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    begun_.clear();
    std::set_difference(current_.begin(), current_.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(begun_));
    // The swap keeps both buffers' memory for the next step. It has to follow the difference,
    // which still needs the previous overlaps.
    overlaps_.swap(current_);
}

}  // namespace fm::detail
