#include "camera/camera_manager.hpp"

#include <string>

#include "camera/nest_camer_mover.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/layers.hpp"
#include "engine/scene.hpp"
#include "player/player_brain.hpp"

namespace fm {

namespace {

bool is_on(const Ref<SceneObject>& o) {
    const SceneObject* s = o.get();
    return s && s->active_in_hierarchy();
}

void switch_on(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* s = o.get()) s->set_active(on);
}

void set_layer(Camera& camera, int layer, bool shown) {
    if (shown)
        camera.culling_mask |= layers::bit(layer);
    else
        camera.culling_mask &= ~layers::bit(layer);
}

constexpr float nest_camera_fov = 60.0f;
const Vec3 nest_home_shift{-50.0f, 0.0f, 20.0f};
constexpr float map_shift_x = -50.0f;

}  // namespace

bool on_surface(const Vec3& p) { return p.z >= 20.0f && p.x >= 0.0f && p.x <= 980.0f; }

Vec3 Camera_Manager::player_position() const {
    const Player_Brain* p = player.get();
    return p ? p->transform().position() : Vec3{0.0f};
}

bool Camera_Manager::player_on_surface() const { return player && on_surface(player_position()); }

void Camera_Manager::start() {
    if (SceneObject* nest = camera_nest.get()) camera_nest_start = nest->transform().position();
    switch_on(camera2, false);
    switch_on(camera3, false);
    switch_on(camera1, true);
    switch_on(camera_nest, false);
    change_camera();
    show_pheromon();
}

void Camera_Manager::update(float /*dt*/) {
    if (!is_on(camera3) || !player) return;
    const Vec3 p = player_position();
    if (p.z <= 26.0f || p.x <= 0.0f || p.x >= 980.0f) change_camera();
}

Camera* Camera_Manager::get_current_camer() const {
    for (const Ref<SceneObject>* c : {&camera1, &camera2, &camera3})
        if (is_on(*c)) return camera_of(*c);
    return nullptr;
}

int Camera_Manager::current_index() const {
    int i = 0;
    for (const Ref<SceneObject>* c : {&camera1, &camera2, &camera3}) {
        if (is_on(*c)) return i;
        ++i;
    }
    return -1;
}

bool Camera_Manager::IsLayerRendered(int layer) const {
    const Camera* c = get_current_camer();
    return c && c->draws_layer(layer);
}

void Camera_Manager::show_pheromon() {
    show_pheromons = !show_pheromons;
    Camera* target = get_current_camer();
    if (!target) target = camera_of(camera3);
    if (target) set_layer(*target, layers::pheromones, show_pheromons);
}

void Camera_Manager::change_camera() {
    // The pheromone layer leaves every player camera and comes back below on the one switched on,
    // so that no camera left behind keeps showing what the flag says is hidden.
    for (const Ref<SceneObject>* c : {&camera1, &camera2, &camera3}) {
        switch_on(*c, false);
        if (Camera* cam = camera_of(*c)) set_layer(*cam, layers::pheromones, false);
    }
    const std::int32_t c = cuurent_cam;
    cuurent_cam = c + 1;
    if (c == 1) {
        if (player_on_surface()) {
            const Vec3 p = player_position();
            engine().log().info("camera3 at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
            switch_on(camera3, true);
        } else {
            switch_on(camera2, true);
        }
        cuurent_cam = -1;
    } else if (c == 0) {
        switch_on(camera2, true);
    } else {
        switch_on(camera1, true);
        cuurent_cam = 0;
    }
    if (Camera* now = get_current_camer()) set_layer(*now, layers::pheromones, show_pheromons);
}

void Camera_Manager::set_nest_camera(std::int32_t is_map) {
    SceneObject* nest = camera_nest.get();
    if (!nest) return;
    // The view opens and closes with the camera; one left open (the camera switched off by
    // someone else) closes first, so that it opens afresh at the new place.
    Nest_Camer_Mover* view = nest_mover.get();
    if (view && view->is_moving) view->prepare_mover();
    if (nest->active_self()) {
        nest->set_active(false);
        return;
    }
    Camera* cam = nest->get<Camera>();
    const Vec3 p = player_position();
    const bool over_player = is_map == map_over_player && player_on_surface();
    const bool surface = !over_player && is_map == surface_map;
    if (cam) {
        // Over the player and at home the nest pieces show and the ground is left out; the
        // surface map is the other way round.
        set_layer(*cam, layers::nest, !surface);
        set_layer(*cam, layers::terrain, surface);
        set_layer(*cam, layers::terrain_detail, surface);
        cam->field_of_view = nest_camera_fov;
    }
    Transform& t = nest->transform();
    if (over_player || surface)
        t.set_position({p.x + map_shift_x, t.position().y, p.z});
    else
        t.set_position(camera_nest_start + nest_home_shift);
    if (view) view->prepare_mover();
    nest->set_active(true);
}

}  // namespace fm
