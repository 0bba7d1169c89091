#include "engine/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene_object.hpp"

namespace fm {
namespace {

using detail::BulletWorld;
using detail::to_bt;
using detail::to_vec;

constexpr int max_slides = 4;
constexpr float min_motion = 1e-5f;

// What stands in the controller's way: solid colliders on layers its own collides with, never its
// own object's nor its children's.
bool blocks(const btCollisionObject* o, const SceneObject& self, const BulletWorld& world) {
    if (BulletWorld::kind_of(o) & (detail::kind_trigger | detail::kind_empty)) return false;
    if (!world.layers_collide(self.layer(), BulletWorld::layer_of(o))) return false;
    const SceneObject* other = BulletWorld::owner_of(o).object;
    return other != &self && !other->transform().is_child_of(self.transform());
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const SceneObject& self, const BulletWorld& world)
        : ClosestConvexResultCallback(from, to), self(self), world(world), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, world);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the capsule slides along or leaves does not stop it, even while touching it.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    const SceneObject& self;
    const BulletWorld& world;
    btVector3 direction;
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const SceneObject& self, const BulletWorld& world)
        : ClosestRayResultCallback(from, to), self(self), world(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, world);
    }
    const SceneObject& self;
    const BulletWorld& world;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* probe, const SceneObject& self, const BulletWorld& world)
        : probe(probe), self(self), world(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, world);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from B towards A: out of the obstacle when the probe is A.
        push = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const btCollisionObject* probe;
    const SceneObject& self;
    const BulletWorld& world;
    float deepest = 0.0f;
    btVector3 push{0, 1, 0};
};

Vec3 horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

struct CharacterController::Hit {
    bool hit = false;
    float fraction = 1.0f;
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

// The outcome of one attempt at a move.
struct CharacterController::Pass {
    Vec3 at{0.0f};       // capsule centre
    Vec3 heading{0.0f};  // horizontal direction of the move, or zero
    float foot = 0.0f;   // height of the capsule's lowest point before the move
    std::uint32_t flags = none;
    bool grounded = false;
    bool met_steep_ground = false;  // the downward slide was turned aside by ground too steep to stand on
    bool stepped_onto_steep = false;  // it stepped up onto such ground
    bool blocked = false;             // the sideways slide met something too steep to walk up
    Vec3 ground_normal{0.0f, 1.0f, 0.0f};
};

// Sweeps the capsule through the world for one call of move().
class CharacterController::Mover {
public:
    enum class Mode { up, side, down };

    Mover(const CharacterController& c, BulletWorld& world, const btConvexShape& shape)
        : c_(c), self_(c.object()), world_(world), shape_(shape),
          half_cylinder_(std::max(c.height_ * 0.5f - c.radius_, 0.0f)),
          min_ground_y_(std::cos(degrees_to_radians(std::clamp(c.slope_limit, 0.0f, 90.0f)))) {}

    // One attempt at the move: up, across, down. With `step`, the capsule first rises by the
    // step height, so that a ledge that low is passed over, and comes down again after.
    Pass run(const Vec3& start, const Vec3& delta, bool was_grounded, bool step) const {
        Pass pass;
        pass.at = start;
        pass.heading = normalized(horizontal(delta));
        pass.foot = start.y - half_cylinder_ - c_.radius_;
        const float skin = std::max(c_.skin_width, 0.0f);
        if (delta.y > 0.0f) slide(pass, {0.0f, delta.y, 0.0f}, Mode::up);

        float lifted = 0.0f;
        if (step) {
            Pass lift = pass;
            slide(lift, {0.0f, c_.step_offset, 0.0f}, Mode::up);
            lifted = lift.at.y - pass.at.y;
            pass.at = lift.at;  // a ceiling met on the way up is no collision of the move
        }
        slide(pass, horizontal(delta), Mode::side);

        // Down by the lift and the fall; on the way down slopes and steps keep to the ground,
        // and otherwise only find the ground the capsule already rests on.
        const float fall = lifted + std::max(-delta.y, 0.0f);
        const float snap = (was_grounded && delta.y <= 0.0f) ? std::max(c_.step_offset, 2.0f * skin) : 2.0f * skin;
        descend(pass, fall, snap);
        pass.stepped_onto_steep = lifted > 0.0f && pass.met_steep_ground;
        return pass;
    }

    // How far a pass got along the move's heading.
    static float progress(const Pass& pass, const Vec3& start) { return glm::dot(pass.at - start, pass.heading); }

    // Pushes the capsule out of whatever it was left inside (a body moved into it, or it was
    // placed there).
    Vec3 depenetrate(Vec3 at) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
        for (int i = 0; i < max_slides; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(at)));
            PenetrationCallback contacts(&probe, self_, world_);
            world_.world().contactTest(&probe, contacts);
            if (contacts.deepest < 1e-3f) break;
            at += to_vec(contacts.push) * (contacts.deepest + 1e-3f);
        }
        return at;
    }

private:
    Hit sweep(const Vec3& from, const Vec3& motion) const {
        Hit h;
        if (glm::length(motion) < min_motion) return h;
        const btVector3 a = to_bt(from), b = to_bt(from + motion);
        SweepCallback cb(a, b, self_, world_);
        world_.world().convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), a),
                                        btTransform(btQuaternion::getIdentity(), b), cb);
        if (!cb.hasHit()) return h;
        h.hit = true;
        h.fraction = cb.m_closestHitFraction;
        h.normal = normalized(to_vec(cb.m_hitNormalWorld));
        h.point = to_vec(cb.m_hitPointWorld);
        return h;
    }

    bool walkable(const Vec3& normal) const { return normal.y >= min_ground_y_ - 1e-4f; }

    // Ground to stand on: a walkable surface, or the edge of one no higher than a step above the
    // feet (the contact normal of a capsule on an edge leans however flat the ledge is, so the
    // surface just beside the contact decides).
    bool is_ground(const Hit& h, const Pass& pass, Vec3& normal) const {
        if (walkable(h.normal)) {
            normal = h.normal;
            return true;
        }
        if (h.point.y > pass.foot + std::max(c_.step_offset, 0.0f) + std::max(c_.skin_width, 0.0f)) return false;
        Vec3 inward = pass.heading;
        if (is_zero(inward)) inward = normalized(horizontal(h.normal));  // towards the capsule's axis
        if (is_zero(inward)) return false;
        const float reach = 0.1f * c_.radius_;
        const Vec3 origin = h.point + inward * (0.5f * reach) + Vec3{0.0f, reach, 0.0f};
        const btVector3 from = to_bt(origin), to = to_bt(origin - Vec3{0.0f, 2.0f * reach, 0.0f});
        RayCallback ray(from, to, self_, world_);
        world_.world().rayTest(from, to, ray);
        if (!ray.hasHit()) return false;
        const Vec3 n = normalized(to_vec(ray.m_hitNormalWorld));
        if (!walkable(n)) return false;
        normal = n;
        return true;
    }

    std::uint32_t side_of(const Hit& h, const Vec3& centre) const {
        if (h.point.y < centre.y - half_cylinder_) return below;
        if (h.point.y > centre.y + half_cylinder_) return above;
        return sides;
    }

    // Falls by `fall`, or further by up to `snap` onto ground found there; one sweep finds both.
    void descend(Pass& pass, float fall, float snap) const {
        const float reach = fall + snap;
        const Hit h = sweep(pass.at, {0.0f, -reach, 0.0f});
        if (!h.hit) {
            pass.at.y -= fall;
            return;
        }
        const float contact = h.fraction * reach;
        Vec3 normal;
        if (is_ground(h, pass, normal)) {
            pass.at.y -= std::max(contact - std::max(c_.skin_width, 0.0f), 0.0f);
            pass.grounded = true;
            pass.ground_normal = normal;
            pass.flags |= below;
        } else if (contact > fall) {
            pass.at.y -= fall;  // steep ground below, but out of reach of this fall
        } else {
            slide(pass, {0.0f, -fall, 0.0f}, Mode::down);  // it slides off steep ground
        }
    }

    // Moves the capsule along `motion`, sliding along what it meets. Sideways, walkable ground
    // is climbed along its slope and anything steeper is a vertical wall; downwards, walkable
    // ground stops the capsule and steeper ground lets it slide off; upwards, anything stops it.
    void slide(Pass& pass, Vec3 motion, Mode mode) const {
        const Vec3 original = motion;
        const float skin = std::max(c_.skin_width, 0.0f);
        Vec3 last_plane{0.0f};
        for (int i = 0; i < max_slides; ++i) {
            const float length = glm::length(motion);
            if (length < min_motion) return;
            const Hit h = sweep(pass.at, motion);
            if (!h.hit) {
                pass.at += motion;
                return;
            }
            const Vec3 dir = motion / length;
            const float contact = h.fraction * length;
            const float travel = std::max(contact - skin, 0.0f);
            pass.flags |= side_of(h, pass.at + dir * contact);
            pass.at += dir * travel;
            Vec3 remaining = dir * (length - travel);
            Vec3 plane = h.normal;
            if (mode == Mode::up) return;
            if (mode == Mode::down) {
                Vec3 normal;
                if (is_ground(h, pass, normal)) {
                    pass.grounded = true;
                    pass.ground_normal = normal;
                    return;
                }
                pass.met_steep_ground = true;
            } else if (walkable(h.normal)) {
                // Up the slope at the same pace over the ground: lifted onto the plane (which
                // leaves nothing for the projection below), not projected onto it, which would
                // slow the climb by the square of the slope's cosine.
                remaining.y -= glm::dot(remaining, h.normal) / h.normal.y;
            } else {
                pass.blocked = true;
                const Vec3 wall = normalized(horizontal(h.normal));
                if (!is_zero(wall)) plane = wall;
            }
            remaining -= plane * glm::dot(remaining, plane);
            // In a corner the slide runs along the crease of the two planes.
            if (!is_zero(last_plane) && glm::dot(remaining, last_plane) < 0.0f) {
                const Vec3 crease = glm::cross(last_plane, plane);
                remaining = is_zero(crease) ? Vec3{0.0f} : normalized(crease) * glm::dot(remaining, normalized(crease));
            }
            if (glm::dot(remaining, original) <= 0.0f) return;  // never back against the move
            last_plane = plane;
            motion = remaining;
        }
    }

    const CharacterController& c_;
    const SceneObject& self_;
    BulletWorld& world_;
    const btConvexShape& shape_;
    float half_cylinder_;
    float min_ground_y_;
};

CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      slope_limit(other.slope_limit),
      step_offset(other.step_offset),
      skin_width(other.skin_width),
      radius_(other.radius_),
      height_(other.height_) {}

void CharacterController::set_radius(float radius) {
    radius_ = std::max(radius, 1e-3f);
    shape_changed();
}

void CharacterController::set_height(float height) {
    height_ = std::max(height, 0.0f);
    shape_changed();
}

ColliderGeometry CharacterController::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::capsule;
    g.radius = radius_;
    g.height = std::max(height_, 2.0f * radius_);
    g.axis = 1;
    g.scaled = false;
    g.rotates = false;
    return g;
}

std::uint32_t CharacterController::move(const Vec3& delta) {
    flags_ = none;
    if (!proxy_ || !proxy_->standalone || !world_) return flags_;
    world_->sync_for_query();
    detail::BulletWorld& bullet = *world_->bullet_;
    const Mover mover(*this, bullet, *static_cast<const btConvexShape*>(proxy_->shape.get()));

    const Vec3 start = mover.depenetrate(transform().position() + center());
    Pass pass = mover.run(start, delta, grounded_, false);
    // Blocked on the ground: try stepping over it, and keep that if it gets further without
    // ending on ground too steep to stand on.
    if (pass.blocked && grounded_ && step_offset > 0.0f) {
        const Pass stepped = mover.run(start, delta, grounded_, true);
        if (!stepped.stepped_onto_steep && Mover::progress(stepped, start) > Mover::progress(pass, start) + min_motion)
            pass = stepped;
    }

    transform().set_position(pass.at - center());
    bullet.placed(*proxy_);
    grounded_ = pass.grounded;
    flags_ = pass.flags;
    if (grounded_) ground_normal_ = pass.ground_normal;
    return flags_;
}

}  // namespace fm
