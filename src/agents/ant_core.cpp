#include "agents/ant_core.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "agents/ant_brain.hpp"
#include "agents/egg.hpp"
#include "agents/insect_brain.hpp"
#include "agents/nest_zone.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/animator_object.hpp"
#include "world/grabable_object.hpp"
#include "world/pheromon.hpp"

namespace fm {

namespace {

// Heights of the surface raycast that finds the tunnel floor under a body.
constexpr float floor_ray_lift = 1.0f;
constexpr float floor_ray_length = 3.1f;
// Seconds the body takes to turn most of the way to where it looks.
constexpr float turn_time = 0.2f;
// Random-walk targets stay this far inside the terrain's edges: clear of the nest zone along the
// edges and of the bare ground that falls away beyond them.
constexpr float terrain_margin = 25.0f;
// A body this far below the terrain's surface is under the ground: in the nest, or in a
// tunnel that comes up through it.
constexpr float underground_depth = 0.5f;

Vec3 horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

AntCore::AntCore(Ref<NavAgent> nav_agent_, Ref<Animator_Object> animator_, Ref<Terrain> terrain_,
                 Ref<SceneObject> ant_, Ref<AntColony> colony_, Ref<SceneObject> render_obj)
    : nav_agent(std::move(nav_agent_)),
      animator(std::move(animator_)),
      terrain(std::move(terrain_)),
      ant(std::move(ant_)),
      colony(std::move(colony_)) {
    if (render_obj) renderer = render_obj->get<MeshRenderer>();
    if (ant) ant_brain = ant->get<Ant_Brain>();
    AntCore::update_area_boundary_params();
}

void AntCore::update_area_boundary_params() {
    if (!colony) return;
    nest_pos = colony->nest_entrance_pos;
    Minx = colony->terrain_area_x.x;
    Maxx = colony->terrain_area_x.y;
    Miny = colony->terrain_area_z.x;
    Maxy = colony->terrain_area_z.y;
}

void AntCore::animate(const char* name) {
    if (animator) animator->animate_string = name;
}

NavAgent* AntCore::agent() const {
    NavAgent* a = nav_agent.get();
    return a && a->enabled() ? a : nullptr;
}

void AntCore::perfom_stop() {
    if (NavAgent* a = nav_agent.get()) {
        a->set_enabled(true);
        if (a->is_on_navmesh()) a->is_stopped = true;
    }
    animate("idle");
    state_walk_around = 0;
}

float AntCore::ground_height(const Vec3& at) const {
    GroundSample& g = last_ground_;
    // Compared as bits: the same point, -0 and +0 apart, gives the same answer.
    if (!g.known || std::bit_cast<std::uint32_t>(g.x) != std::bit_cast<std::uint32_t>(at.x) ||
        std::bit_cast<std::uint32_t>(g.z) != std::bit_cast<std::uint32_t>(at.z))
        g = {at.x, at.z, terrain->sample_height(at, ground_cell_), true};
    return g.height;
}

void AntCore::snap() {
    if (!terrain || !ant) return;
    Transform& t = ant->transform();
    Vec3 p = t.position();
    p.y = ground_height(p);
    t.set_position(p);
}

void AntCore::walk_step(const Vec3& target, float dt) {
    if (!ant) return;
    Transform& t = ant->transform();
    const Vec3 before = t.position();
    snap();
    t.set_position(t.position() + t.forward() * v * dt);
    snap();
    update_roation(horizontal(target - before), dt);
}

bool AntCore::below_ground() const {
    if (!terrain || !ant) return false;
    const Vec3 p = ant->transform().position();
    return p.y < ground_height(p) - underground_depth;
}

void AntCore::perfom_walk(float dt) {
    // In the nest the ant finds its way up with its navigation agent: a straight walk on the
    // terrain would lift it through the earth onto the ground above.
    const bool in_the_earth = below_ground();
    if (NavAgent* a = nav_agent.get(); a && !in_the_earth) a->set_enabled(false);
    if (state_walk_around == 0) {
        walked = false;
        current_destination = selct_random_dest();
        state_walk_around = 1;
    } else if (state_walk_around == 1) {
        animate("walk");
        const Vec3 p = ant ? ant->transform().position() : Vec3{0.0f};
        bool there = glm::length(horizontal(current_destination - p)) <= 1.0f;
        if (!there && in_the_earth && nav_agent) {
            navigate_to_postion(current_destination, 1.0f, true, false, dt);
            there = is_at_destiantion;
        } else if (!there) {
            walk_step(current_destination, dt);
        }
        if (there) {
            state_walk_around = 0;
            walked = true;
            timeCount = 0.0f;
        }
    }
}

Vec3 AntCore::selct_random_dest() {
    Random& random = ant->scene().engine().random();
    const float r1 = random.range(Minx, Maxx);
    const float r2 = random.range(Miny, Maxy);
    const int a = random.range(0, 29);
    const int b = random.range(-10, 9);
    const Transform& t = ant->transform();
    const Vec3 f = t.forward();
    Vec3 s = glm::cross(f, t.up());
    s = glm::length(s) <= 0.00001f ? Vec3{0.0f} : glm::normalize(s);
    const Vec3 p = t.position();
    float x = p.x + f.x * static_cast<float>(a) + s.x * static_cast<float>(b);
    float z = p.z + f.z * static_cast<float>(a) + s.z * static_cast<float>(b);
    // Far behind the entrance on an axis: back into the exploration area on that axis.
    if (!(x + 20.0f > nest_pos.x)) x = nest_pos.x + r1;
    if (!(z + 20.0f > nest_pos.z)) z = nest_pos.z + r2;
    return on_terrain({x, p.y, z}, {nest_pos.x + r1, nest_pos.z + r2});
}

Vec3 AntCore::on_terrain(Vec3 target, const Vec2& fallback) const {
    if (!terrain) return target;
    const Vec3 low = terrain->position() + Vec3{terrain_margin, 0.0f, terrain_margin};
    const Vec3 high = terrain->position() + terrain->size() - Vec3{terrain_margin, 0.0f, terrain_margin};
    // An axis that leaves the ground takes the fallback instead, so the walk turns back into its
    // area rather than sliding along the edge; a fallback beyond the edge stops at it.
    auto keep = [](float v, float fall_back, float lo, float hi) {
        if (lo > hi) return (lo + hi) * 0.5f;
        return v >= lo && v <= hi ? v : std::clamp(fall_back, lo, hi);
    };
    target.x = keep(target.x, fallback.x, low.x, high.x);
    target.z = keep(target.z, fallback.y, low.z, high.z);
    target.y = terrain->sample_height(target);
    return target;
}

bool AntCore::body_visible() const {
    // Seen by a camera in the last frame drawn; never in a headless run.
    const MeshRenderer* r = MeshRenderer::anything_drawn() ? renderer.get() : nullptr;
    return r && r->drawn_recently(ant->scene().engine().time().frame_count());
}

Vec3 AntCore::GetTerrainNormal() const {
    if (!terrain || !ant) return axis::up;
    const Vec3 p = ant->transform().position();
    const Vec3 origin = terrain->position();
    const Vec3 size = terrain->size();
    return terrain->interpolated_normal((p.x - origin.x) / size.x, (p.z - origin.z) / size.z);
}

void AntCore::update_roation(const Vec3& direct, float dt) {
    if (!ant) return;
    if (NavAgent* a = nav_agent.get()) a->update_up_axis = false;
    const bool visible = body_visible();
    Transform& t = ant->transform();
    const Vec3 flat = horizontal(direct);
    if (!visible) {
        // Unseen, the body stays upright: the ground under it is not even looked up.
        lookRotation = look_rotation(flat, axis::up);
    } else {
        const Vec3 p = t.position();
        Vec3 n = axis::up;
        if (in_nest_zone(p)) {
            RaycastHit h;
            PhysicsWorld& physics = PhysicsWorld::of(ant->scene());
            // Only the nest's floors and walls count; the ant's own body must not stop the ray.
            if (physics.raycast(p + Vec3{0.0f, floor_ray_lift, 0.0f}, -t.up(), floor_ray_length,
                                layers::bit(layers::nest), &h) &&
                h.object && h.object->compare_tag("environment")) {
                hit = h;
                n = h.normal;
            }
        } else {
            n = GetTerrainNormal();
        }
        if (glm::length(flat) > 0.1f || glm::length(n) > 0.1f)
            lookRotation = from_to_rotation(axis::up, n) * look_rotation(flat, axis::up);
    }
    t.set_rotation(slerp(t.rotation(), lookRotation, dt / turn_time));
}

void AntCore::arrived() {
    is_at_destiantion = true;
    state_naviagte = 0;
    if (NavAgent* a = nav_agent.get()) a->is_stopped = true;
    animate("idle");
}

void AntCore::navigate_to_postion(const Vec3& pos, float min_dist, bool navigarte_with_agent, bool isplayer,
                                  float dt) {
    NavAgent* a = nav_agent.get();
    const Vec3 body = ant->transform().position();
    const bool underground = pos.z <= 29.0f || body.z <= 29.0f || body.x <= 10.0f || body.x >= 980.0f;
    const bool straight = !navigarte_with_agent && !underground;
    // A straight walk under way leaves the agent off at once: joining the crowd only to leave it
    // again costs a placement on the mesh every frame, for every ant walking the surface.
    if (a && !(straight && state_naviagte == 1)) a->set_enabled(true);
    if (straight) {
        navigate_to_postion_without_nav_agent(pos, min_dist, dt);
        return;
    }
    auto head_for = [&] {
        if (!a) return;
        a->is_stopped = false;
        if (a->is_on_navmesh()) a->set_destination(pos);
    };
    if (state_naviagte == 0) {
        head_for();
        is_at_destiantion = false;
        state_naviagte = 1;
    }
    if (state_naviagte == 1) {
        if (isplayer && a) a->set_enabled(true);
        animate("walk");
        if (glm::distance(body, pos) <= min_dist) {
            arrived();
        } else {
            head_for();
            // An unreachable target ends the walk as if it had been reached, so plans never hang.
            // A path still being planned has no verdict yet.
            if (a && !a->path_pending() &&
                (a->path_status() != NavPathStatus::complete || a->is_path_stale()))
                arrived();
        }
    }
    const Vec3 steering = a ? a->steering_target() : body;
    update_roation(steering - ant->transform().position(), dt);
}

void AntCore::navigate_to_postion_without_nav_agent(const Vec3& pos_dest, float /*min_dist*/, float dt) {
    if (state_naviagte == 0) {
        is_at_destiantion = false;
        state_naviagte = 1;
        return;
    }
    if (state_naviagte != 1) return;
    animate("walk");
    if (NavAgent* a = nav_agent.get()) a->set_enabled(false);
    if (glm::length(horizontal(pos_dest - ant->transform().position())) <= 4.0f) {
        is_at_destiantion = true;
        state_naviagte = 0;
        animate("idle");
        return;
    }
    walk_step(pos_dest, dt);
}

void AntCore::movement_to_on_terrain(const Vec3& pos_dest, float dt) { walk_step(pos_dest, dt); }

void AntCore::close_in(const Vec3& target, float dt) {
    // With its navigation agent the ant takes its place among the others at the prey rather than
    // walking into them; off the mesh it steps straight on.
    NavAgent* a = nav_agent.get();
    if (!a) {
        walk_step(target, dt);
        return;
    }
    a->set_enabled(true);
    a->is_stopped = false;
    if (!a->is_on_navmesh() || !a->set_destination(target)) {
        walk_step(target, dt);
        return;
    }
    update_roation(a->steering_target() - ant->transform().position(), dt);
}

void AntCore::perform_attack(SceneObject* enemy, float dt) {
    Ant_Brain* brain = ant_brain.get();
    if (state_attack == 0) {
        if (enemy) {
            enemy_is_defeted = false;
            close_in(enemy->transform().position(), dt);
            state_attack = 1;
        } else {
            enemy_is_defeted = true;
        }
    }
    if (state_attack == 1 && enemy && brain) {
        const float d = glm::distance(ant->transform().position(), enemy->transform().position());
        if (d <= brain->min_attack_dist) {
            // In reach it stands its ground; the crowd still keeps it out of its neighbours.
            if (NavAgent* a = agent(); a && a->is_on_navmesh()) a->is_stopped = true;
            animate(animate_attack_string.c_str());
            beat_timer -= dt;
            if (beat_timer <= 0.0f) {
                Random& random = ant->scene().engine().random();
                if (brain->enegy_level >= 0.5f) {
                    animate_attack_string = "attack0";
                    const float k = brain->is_soldier ? 0.2f : 0.1f;
                    if (auto* insect = enemy->get<Insect_Brain>())
                        insect->recieve_damage(d / brain->min_attack_dist * k);
                    brain->enegy_level -= brain->is_soldier ? 0.1f : 0.2f;
                } else {
                    animate_attack_string = random.range(0, 1) == 0 ? "attack" : "attack0";
                    if (brain->enegy_level <= 0.1f) animate_attack_string = "idle";
                    brain->enegy_level = std::min(brain->enegy_level + 0.2f, 1.0f);
                }
                beat_timer = random.range(2.0f, 5.0f);
            }
        } else {
            animate("run");
            close_in(enemy->transform().position(), dt);
        }
    }
    const Insect_Brain* insect = enemy ? enemy->get<Insect_Brain>() : nullptr;
    if (!insect || !insect->enabled()) {
        enemy_is_defeted = true;
        state_attack = 0;
    }
}

void AntCore::perfom_grab() { animate("attack"); }

void AntCore::perfom_eat() { animate("eat"); }

void AntCore::take_object(SceneObject* obj, SceneObject* trans) {
    if (obj) {
        if (auto* c = obj->get<Collider>()) c->set_enabled(false);
        if (auto* body = obj->get<Rigidbody>()) {
            body->set_use_gravity(false);
            body->set_kinematic(true);
        }
        if (trans) obj->transform().set_position(trans->transform().position());
        if (auto* g = obj->get<Grabable_Object>()) g->is_reservated = true;
        obj->transform().set_parent(trans ? &trans->transform() : nullptr);
    }
    animate("attack");
}

void AntCore::release_object(SceneObject* obj) {
    if (!obj) return;
    auto* g = obj->get<Grabable_Object>();
    if (g && g->is_food && colony) {
        const Ref<SceneObject> piece = obj;
        if (g->piece_name != "Dirt") colony->food.push_back(piece);
        if (g->piece_name == "Apple piece") colony->apple_list.push_back(piece);
        if (g->piece_name == "Insect protein") colony->protein_list.push_back(piece);
        if (g->piece_name == "Berry") colony->berry_list.push_back(piece);
    }
    animate("attack");
    if (g) g->is_reservated = false;
    Transform& t = obj->transform();
    t.detach();
    t.set_position(t.position() + Vec3{0.0f, 2.0f, 0.0f});
    if (auto* c = obj->get<Collider>()) c->set_enabled(true);
    if (auto* body = obj->get<Rigidbody>()) {
        body->set_use_gravity(true);
        body->set_kinematic(false);
    }
}

void AntCore::lay_eeg(const Ref<SceneObject>& egg_template, SceneObject* abdomen) {
    if (!egg_template || !abdomen) return;
    SceneObject& copy = ant->scene().instantiate(*egg_template);
    copy.set_active(true);
    if (auto* e = copy.get<Egg>()) {
        e->is_template = false;
        e->Init();
    }
    copy.transform().set_position(abdomen->transform().position() + Vec3{0.0f, 2.0f, 0.0f});
    copy.transform().set_rotation(abdomen->transform().rotation());
}

void AntCore::set_pheromon(const Ref<SceneObject>& pheromon, const Vec3& /*pos*/, const Ref<SceneObject>& pointer,
                           float /*life_time*/) {
    set_pheromon_to_enemy(pheromon, pointer, 60.0f);
}

void AntCore::set_pheromon_to_enemy(const Ref<SceneObject>& pheromon, const Ref<SceneObject>& pointer,
                                    float /*life_time*/) {
    if (!pheromon) return;
    Scene& scene = ant->scene();
    const Vec3 at = ant->transform().position();
    // A marker to the same target already lying here is renewed rather than doubled: a crowd
    // fighting one insect would otherwise pile hundreds of identical markers on one spot.
    for (Collider* c : PhysicsWorld::of(scene).overlap_sphere(at, 1.0f, layers::bit(layers::pheromones), true)) {
        Pheromon* p = c->object().get<Pheromon>();
        if (p && p->targetObject == pointer && glm::distance(c->object().transform().position(), at) <= 1.0f) {
            p->life_time = 60.0f;
            return;
        }
    }
    SceneObject& copy = scene.instantiate(*pheromon, at, identity_rotation);
    copy.set_active(true);
    if (auto* p = copy.get<Pheromon>()) {
        p->targetObject = pointer;
        p->life_time = 60.0f;
        p->info.clear();
    }
}

}  // namespace fm
