#include "world/carrying_object.hpp"

#include <algorithm>

#include "agents/ant_brain.hpp"
#include "agents/insect_brain.hpp"
#include "engine/engine.hpp"
#include "engine/layers.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/animator_object.hpp"
#include "world/food_source.hpp"

namespace fm {

namespace {

constexpr double join_delay = 2.0;
constexpr int load_navmesh_retries = 16;
constexpr float speed_per_carrier = 0.1f;
constexpr float load_nav_radius = 0.1f;
// Seconds the body takes to turn most of the way to where it looks.
constexpr float load_turn_time = 0.2f;
// The ground test looks this far below the body; it starts a little above it so that a body
// lying on the floor still finds it.
constexpr float ground_ray_length = 10.0f;
constexpr float ground_ray_lift = 1.0f;
// The ground test looks past the carriers, the body itself and the scent markers.
constexpr std::uint32_t ground_mask =
    layers::default_raycast & ~(layers::bit(layers::ants) | layers::bit(layers::insects) | layers::bit(layers::pheromones));

}  // namespace

void Carrying_Object::start() {
    if (!insect_brain) insect_brain = object().get<Insect_Brain>();
    if (!nav_agent) nav_agent = object().get<NavAgent>();
    dest_dist = engine().random().range(5.0f, 10.0f);
}

void Carrying_Object::became_food_source() {
    for (SphereCollider* s : object().get_all<SphereCollider>())
        if (s->is_trigger()) {
            s->set_radius(minimal_carrying_tigger_radius);
            break;
        }
    if (Insect_Brain* brain = insect_brain.get()) {
        brain->set_enabled(false);
        scene().destroy(*brain);
    }
    is_carring = true;
    if (NavAgent* agent = nav_agent.get()) agent->radius = load_nav_radius;
}

void Carrying_Object::ant_for_carrying_approches(const Ref<SceneObject>& ant, const Vec3& position) {
    start_routine(stick_ant_to_body(ant, position));
}

Routine Carrying_Object::stick_ant_to_body(Ref<SceneObject> ant, Vec3 position) {
    co_await wait(join_delay);
    SceneObject* carrier = ant.get();
    // Only a load takes carriers, and each ant once however often it touched the body.
    if (!carrier || !is_carring) co_return;
    if (std::find(carryier_ant.begin(), carryier_ant.end(), ant) != carryier_ant.end()) co_return;
    carrier->transform().set_parent(&transform(), true);
    carryier_ant.push_back(ant);
    current_destination = position;
    NavAgent* agent = nav_agent.get();
    if (!agent) co_return;
    agent->set_enabled(true);
    for (int i = 0; i < load_navmesh_retries && !agent->is_on_navmesh(); ++i) {
        agent->set_enabled(false);
        agent->set_enabled(true);
    }
    // Off the mesh the load has no destination and stays where it is, its carriers pinned to it.
    if (agent->is_on_navmesh()) agent->set_destination(current_destination);
}

void Carrying_Object::find_carrying_transforms(const Transform& root) {
    for (Transform* child : root.children()) {
        SceneObject& o = child->object();
        if (child->child_count() > 0) {
            find_carrying_transforms(*child);
        } else if (o.name() != "Bone Tail" && o.name() != "Praying Mantis") {
            carryier_transform.push_back(&o);
        }
    }
}

void Carrying_Object::update(float dt) {
    if (!is_carring) return;
    if (carryier_ant.empty()) {  // nobody carries it: the body keeps lying dead
        if (Animator_Object* a = animator.get()) a->animate_string = "die";
        return;
    }
    // Carriers that no longer exist still count: the list keeps their entries.
    speed = std::min(speed_per_carrier * static_cast<float>(carryier_ant.size()), max_speed);
    NavAgent* agent = nav_agent.get();
    if (agent) {
        agent->speed = speed;
        agent->is_stopped = false;
    }
    const Vec3 here = transform().position();
    update_roation(agent ? agent->steering_target() - here : Vec3{0.0f}, dt);
    if (glm::distance(here, current_destination) <= dest_dist) {
        arrive();
        return;
    }
    ground_test();
    place_carriers();
}

void Carrying_Object::arrive() {
    Food_Source& food = object().add<Food_Source>();
    food.food_piece = food_source_object;
    food.name = name;
    food.reduce_size = 0.05f;
    food.size = 1.0f;
    for (const Ref<SceneObject>& c : carryier_ant)
        if (SceneObject* carrier = c.get()) carrier->transform().detach();
    carryier_ant.clear();
    if (NavAgent* agent = nav_agent.get()) agent->set_enabled(false);
    is_carring = false;
    object().set_tag("food_source");
    scene().destroy(*this);
}

void Carrying_Object::ground_test() {
    const Transform& t = transform();
    RaycastHit hit;
    if (!PhysicsWorld::of(scene()).raycast(t.position() + t.up() * ground_ray_lift, -t.up(),
                                           ground_ray_length + ground_ray_lift, ground_mask, &hit)) {
        is_in_nest = false;
        return;
    }
    if (hit.object && hit.object->compare_tag("environment")) is_in_nest = true;
    floor_height_ = hit.point.y;
}

void Carrying_Object::place_carriers() {
    if (carryier_transform.empty()) return;
    std::size_t slot = 0;
    for (const Ref<SceneObject>& c : carryier_ant) {
        SceneObject* carrier = c.get();
        if (!carrier) continue;  // a gone carrier takes no slot
        const SceneObject* s = carryier_transform[slot].get();
        slot = (slot + 1) % carryier_transform.size();
        if (!s) continue;
        const Vec3 at = s->transform().position();
        Transform& t = carrier->transform();
        const Vec3 a = t.position();
        const Ant_Brain* brain = carrier->get<Ant_Brain>();
        const SceneObject* mandibles = brain ? brain->mandidel_transform.get() : nullptr;
        const Vec3 m = mandibles ? mandibles->transform().position() : a;
        Vec3 p{at.x - (m.x - a.x), a.y, at.z - (m.z - a.z)};
        const Terrain* ground = brain && brain->terrain ? brain->terrain.get() : terrain.get();
        if (is_in_nest) {
            p.y = floor_height_;
        } else if (ground) {
            p.y = ground->sample_height(p);
        }
        t.set_position(p);
    }
}

void Carrying_Object::update_roation(const Vec3& direction, float dt) {
    if (NavAgent* agent = nav_agent.get()) agent->update_up_axis = false;
    Transform& t = transform();
    Vec3 n = axis::up;
    if (const Terrain* ground = terrain.get()) {
        const Vec3 p = t.position();
        const Vec3 origin = ground->position();
        const Vec3 size = ground->size();
        n = ground->interpolated_normal((p.x - origin.x) / size.x, (p.z - origin.z) / size.z);
    }
    Vec3 flat{direction.x, 0.0f, direction.z};
    // Standing still (no path, or at its end) keeps the heading rather than turning to +z.
    if (glm::length(flat) <= 0.1f) flat = Vec3{t.forward().x, 0.0f, t.forward().z};
    if (glm::length(flat) > 0.1f || glm::length(n) > 0.1f)
        lookRotation = from_to_rotation(axis::up, n) * look_rotation(flat, axis::up);
    t.set_rotation(slerp(t.rotation(), lookRotation, dt / load_turn_time));
}

}  // namespace fm
