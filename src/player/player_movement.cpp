/*
 * Moves the player's ant in fixed steps: a rescue check, the pace its energy allows, the choice of
 * input, then a walking or flying move and, for polled input, a turn onto the surface underfoot.
 * fixed_update first stores the step length and whether controls are listened to, and the later
 * methods read both, so a move requested from outside works with the values of the latest step.
 * Bound and broadcast input enter through their own methods but share the same move. Climbs and
 * dives are flags that timed routines clear again.
 */
#include "player/player_movement.hpp"

#include <algorithm>
#include <cmath>

#include "agents/nest_zone.hpp"
#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "player/player_brain.hpp"
#include "player/player_rays.hpp"
#include "world/animator_object.hpp"

namespace fm {
namespace {

namespace wing_param {
constexpr AnimatorKey idle{"idle"}, fly{"fly"}, launch{"launch"};
}

// Flight climbs fast over open ground and gently near the nest, where the roof is close.
constexpr float open_climb_speed = 50.0f;
// Neither pull builds up, since moveDirection is rebuilt on each move. Flight multiplies by the
// step twice and walking once: at a step of 0.02, 200 sinks a flying ant at 4 units a second,
// while 20 presses a walking one down at 20.
constexpr float flying_gravity = 200.0f;
constexpr float walking_gravity = 20.0f;
constexpr float surface_ray_length = 10.0f;
// The surface ray starts this far above the feet, so that it never starts on the ground itself.
constexpr float surface_ray_lift = 0.5f;
// Below the terrain by more than this, outside the nest, the ant has fallen through the ground.
constexpr float under_ground_margin = 3.0f;

bool near_nest_for_flight(const Vec3& p) { return p.z < 26.0f || p.x <= 10.0f || p.x >= 980.0f; }

bool is_walkable_surface(const SceneObject& o) {
    return o.compare_tag("environment") || o.compare_tag("terrain") || o.compare_tag("food_source");
}

}  // namespace

// Values out of range are dropped, not clamped: 1.2 and NaN both give 0, so a bad reading does not
// turn into full speed.
float usable_axis(float v) { return std::isfinite(v) && std::abs(v) <= 1.0f ? v : 0.0f; }

// The record is added after the movement, so both are looked for once the object is complete.
void Player_Movement::start() {
    if (!controller) controller = object().get<CharacterController>();
    if (!playerbrain) playerbrain = object().get<Player_Brain>();
}

void Player_Movement::fixed_update(float dt) {
    step_dt_ = dt;
    rescue_if_lost();
    Animator_Object* driver = animator.get();
    const Player_Brain* brain = playerbrain.get();
    const bool rested = !brain || brain->enegy_level >= 0.5f;
    speed = rested ? normal_speed : low_energy_speed;
    if (driver) driver->is_run = rested;

    const Input& input = engine().input();
    listening_ = (!controls || controls->active_in_hierarchy()) && std::none_of(covering.begin(), covering.end(), [](const Ref<SceneObject>& w) {
                     const SceneObject* o = w.get();
                     return o && o->active_in_hierarchy();
                 });
    if (!listening_) {
        if (driver) driver->forward_speed = 0.0f;
        // Gravity and the ground still hold it.
        if (!is_stop) MoveCharacter(0.0f, 0.0f);
        CharacterFaceRelativeToSurface();
        return;
    }
    const Vec2 stick{usable_axis(input.joystick().x), usable_axis(input.joystick().y)};
    switch (axesInputType) {
        case BindAxes:
            // The bound handler receives the joystick as its events would deliver it.
            if (!binded) {
                // Entering bound mode spends one step on this flag without moving the ant; leaving
                // it does the same below.
                binded = true;
                return;
            }
            BindPlayerAxes(stick.x, stick.y);
            return;
        case GetAxis:
        case Broadcasting:
            if (binded) {
                binded = false;
                return;
            }
            break;
    }
    if (axesInputType == Broadcasting) return;

    float vertical = stick.y;
    float horizontal = 0.4f * stick.x;
    if (vertical == 0.0f && horizontal == 0.0f) {
        vertical = usable_axis(input.axis(Axis::vertical));
        horizontal = usable_axis(input.axis(Axis::horizontal));
    }
    if (driver) {
        // The stronger axis sets the animation speed, pushed away from zero: forward 0.5 gives
        // 0.7, a turn of 0.4 gives 0.8. A tie goes to the forward axis.
        if (std::abs(vertical) < std::abs(horizontal))
            driver->forward_speed = horizontal >= 0.0f ? horizontal + 0.4f : horizontal - 0.4f;
        else
            driver->forward_speed = vertical >= 0.0f ? vertical + 0.2f : vertical - 0.2f;
    }
    // Read after the animation speed is set, so a touchpad turn does not change it.
    if (horizontal == 0.0f) horizontal = usable_axis(input.touchpad());
    if (!is_stop) MoveCharacter(vertical, horizontal);
    CharacterFaceRelativeToSurface();
}

// Bound or broadcast input obeys is_stop as the polled input does: a stopped ant never walks.
void Player_Movement::BindPlayerAxes(float x, float y) {
    if (!is_stop) MoveCharacter(x, y);
}

void Player_Movement::GetPlayerAxes(float x, float y) {
    if (axesInputType == Broadcasting && !is_stop) MoveCharacter(x, y);
}

void Player_Movement::MoveCharacter(float vertical, float horizontal) {
    vertical = usable_axis(vertical);
    horizontal = usable_axis(horizontal);
    const float dt = step_dt_;
    CharacterController* cc = controller.get();
    const bool grounded = cc && cc->is_grounded();
    Transform& t = transform();
    moveDirection = {0.0f, 0.0f, vertical};

    if (Animator_Object* driver = animator.get()) {
        const bool moving = std::abs(horizontal) >= 0.001f || std::abs(vertical) >= 0.001f;
        driver->play(moving && !(is_flying && !grounded) ? "walk" : "idle");
    }
    if (is_flying) {
        // The flight direction is fixed before the turn below, so it takes up a new heading one
        // step later; walking uses the forward direction after the turn.
        moveDirection = t.transform_direction(moveDirection) * speed;
        if ((listening_ && engine().input().state().button(InputButton::jump)) || fly_up_ok)
            moveDirection.y = near_nest_for_flight(t.position()) ? jumpSpeed : open_climb_speed;
    }
    // Multiplied on the right, the turn goes around the ant's own up, so on a wall it stays within
    // the wall's surface. The factor speed ties the turning rate to the pace that energy allows.
    t.set_rotation(t.rotation() * angle_axis(dt * horizontal * speed * 30.0f, axis::up));
    drive_wings(grounded);
    gravity = is_flying && !grounded ? flying_gravity : walking_gravity;
    if (fly_down_ok) moveDirection.y -= jumpSpeed;
    if (!cc) return;
    if (is_flying) {
        moveDirection.y -= gravity * dt;
        cc->move(moveDirection * dt);
        return;
    }
    cc->move(speed * t.forward() * vertical * dt + Vec3{0.0f, -gravity * dt, 0.0f});
}

void Player_Movement::drive_wings(bool grounded) {
    SceneObject* wings = nullptr;
    if (SceneObject* q = Wings_queen.get(); q && q->active_in_hierarchy()) wings = q;
    else if (SceneObject* m = Wings_male.get(); m && m->active_in_hierarchy()) wings = m;
    if (!wings) return;
    if (Animator* a = wings->get<Animator>()) {
        a->set_bool(wing_param::idle, grounded);
        a->set_bool(wing_param::fly, !grounded);
    }
    // The body's pose spreads and beats the wings while it is asked to launch.
    if (Animator_Object* driver = animator.get())
        if (Animator* body = driver->ant.get()) body->set_bool(wing_param::launch, !grounded);
}

void Player_Movement::CharacterFaceRelativeToSurface() {
    Transform& t = transform();
    // World up is the fallback: over a gap, or over something that is not walkable ground, the ant
    // levels out.
    surfaceNormal = axis::up;
    RaycastHit hit;
    const Vec3 down = -t.up();
    if (player_ray(PhysicsWorld::of(scene()), object(), t.position() - down * surface_ray_lift, down,
                   surface_ray_length + surface_ray_lift, layers::all, hit) &&
        hit.object && is_walkable_surface(*hit.object))
        surfaceNormal = hit.normal;
    // This is the forward direction laid into the surface: right (1, 0, 0) and normal (0, 1, 0)
    // give (0, 0, 1).
    forwardRelativeToSurfaceNormal = glm::cross(t.right(), surfaceNormal);
    const Quat target = look_rotation(forwardRelativeToSurfaceNormal, surfaceNormal);
    // Only part of the turn is made per step; an angular_speed of 5 and a step of 0.02 would make
    // it a tenth.
    t.set_rotation(nlerp(t.rotation(), target, step_dt_ * angular_speed));
}

// The routine ends the climb after half a second but leaves is_flying set, so the ant goes on
// moving by the flight rules.
void Player_Movement::fly_up() {
    is_flying = true;
    fly_up_ok = true;
    start_routine(stop_flying());
}

void Player_Movement::fly_down() {
    is_flying = true;
    fly_down_ok = true;
    start_routine(stop_flying_down());
}

Routine Player_Movement::stop_flying() {
    co_await wait(0.5);
    fly_up_ok = false;
}

Routine Player_Movement::stop_flying_down() {
    co_await wait(0.5);
    fly_down_ok = false;
}

void Player_Movement::rescue_if_lost() {
    Player_Brain* brain = playerbrain.get();
    if (!brain) return;
    const Vec3 p = transform().position();
    // Both < and > are false for NaN, so without this test a broken position would count as inside
    // the world.
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    const bool outside = !finite || p.y < lowest_height || p.x < -world_margin || p.x > 1000.0f + world_margin ||
                         p.z < -world_margin || p.z > 1000.0f + world_margin;
    if (outside) {
        brain->put_back("player: fell out of the world");
        return;
    }
    // The nest lies under the surface; elsewhere nothing may be below the ground.
    const Terrain* ground = terrain.get();
    // Where the ground height is 40, the ant is put back once it is below 37; at 38 it is left
    // alone.
    if (ground && !in_nest_zone(p) && ground->contains_xz(p) && p.y < ground->sample_height(p) - under_ground_margin)
        brain->put_back("player: fell under the terrain");
}

}  // namespace fm
