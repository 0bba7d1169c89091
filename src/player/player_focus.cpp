// Player_Brain's focus: what the ant is looking at, chosen from taps and clicks, contacts and the
// mandible rays, and dropped again when it leaves the ant's reach or heading.

#include <algorithm>
#include <optional>

#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "camera/camera_manager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "nest/dirt_block.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "player/player_rays.hpp"
#include "player/player_ui.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"
#include "world/insect_body_part.hpp"

namespace fm {

namespace {

// The reaches below go to set_on_focus_object and are later compared with the distance from the
// mandible point. The same mate therefore holds the focus out to 20 units after a tap but only to
// 10 after a touch.
constexpr float tap_reach = 20.0f;
constexpr float contact_ant_reach = 10.0f;
constexpr float dirt_reach = 10.0f;
constexpr float insect_reach = 18.0f;
constexpr float build_point_reach = 10.0f;
constexpr float mandible_ray_length = 2.1f;
constexpr float heading_limit = 60.0f;
constexpr float marker_height = 2.0f;
constexpr float enemy_display_lift = 40.0f;  // reference pixels above the insect on screen

bool living_insect(const SceneObject& o) {
    const Insect_Brain* insect = o.get<Insect_Brain>();
    return insect && insect->enabled() && !insect->is_dead;
}

bool is_edible_piece(const SceneObject* o) {
    const Grabable_Object* g = o ? o->get<Grabable_Object>() : nullptr;
    return g && g->is_edible();
}

// Build points (tag "builder") keep the focus at any angle, as the nest's other fixed targets do.
bool focus_ignores_heading(const SceneObject& t) {
    return t.compare_tag("builder") || t.get<DirtBlock>() || t.get<Food_Source>() || t.get<Ant_Brain>();
}

}  // namespace

// The button's colour is itself the armed state; no flag stands behind it. Painting the button any
// other colour disarms the mandibles, and without a button they never count as armed.
bool Player_Brain::mandibles_armed() const {
    const ui::Button* b = mandibel_button.get();
    return b && b->color == Color::green();
}

// Disarming puts back oldcolor, so oldcolor must not be green: the mandibles would then stay
// armed.
void Player_Brain::set_mandible_armed(bool armed) {
    if (ui::Button* b = mandibel_button.get()) b->color = armed ? Color::green() : oldcolor;
}

void Player_Brain::drop_marker() {
    if (SceneObject* m = interact_marker.get()) scene().destroy(*m);
    interact_marker.reset();
}

void Player_Brain::set_on_focus_object(SceneObject* obj, float d, ui::Button* btn) {
    current_focus_button = btn;
    min_focus_distance = d;
    focused_object = obj;
    // Hiding comes before showing because btn may be the interact button itself; in the other
    // order it would vanish as soon as it was chosen.
    show(interact_button.get(), false);
    if (btn && btn == mandibel_button.get())
        set_mandible_armed(true);
    else
        show(btn, true);
    if (!obj) return;
    if (const Grabable_Object* g = obj->get<Grabable_Object>())
        if (ui::Image* preview = previewImage.get(); preview && g->icon) preview->picture = g->icon->picture;
    // One marker at a time: a new focus takes it over.
    drop_marker();
    if (obj->get<Ant_Brain>() && marker2) {
        // The copy is a child of the creature and so travels with it. Height and tilt follow the
        // creature's own up, so on a wall the marker stands out sideways.
        SceneObject& m = scene().instantiate(*marker2, &obj->transform());
        m.transform().set_position(obj->transform().position() + obj->transform().up() * marker_height);
        m.transform().set_up(obj->transform().up());
        m.set_active(true);
        interact_marker = &m;
    }
}

// Measures from the mandible point, or from the ant's own position when there is none. With a
// reach of 4, a loose piece 3 units away at an angle of 70 is lost by heading, a dirt block in the
// same place is kept, and either is lost at 4 units or more.
bool Player_Brain::calc_heading_angle(const SceneObject& target) const {
    const SceneObject* mouth = mandibula_trans.get();
    const Vec3 from = mouth ? mouth->transform().position() : transform().position();
    const Vec3 to_target = target.transform().position() - from;
    const Vec3 d = glm::length(to_target) < 1e-5f ? Vec3{0.0f} : normalized(to_target);
    const float a = angle_between(d, transform().forward());
    if (!focus_ignores_heading(target) && a >= heading_limit) return true;
    return glm::length(to_target) >= min_focus_distance;
}

void Player_Brain::on_trigger_enter(Collider& other) { contact(other); }

void Player_Brain::contact(Collider& other_collider) {
    const Player_Movement* m = mover.get();
    if (m && m->is_stop) return;
    SceneObject& other = other_collider.object();
    if (other.transform().is_child_of(transform()) || &other == &object()) return;
    const bool armed = mandibles_armed();
    const bool holding = current_object_in_mandibuala.get() != nullptr;

    const bool is_larva = other.get<Larva_Brain>() != nullptr;
    // Feeding is settled before the armed test further down, because a held piece normally keeps
    // the mandibles armed and that test would return first. Label and feed_object are set
    // together: update_feeding_reach rewrites the label when it has no feed target in reach.
    if ((is_larva || other.get<Ant_Queen_Brain>()) && shown(grabable_panel.get()) &&
        is_edible_piece(current_object_in_mandibuala.get())) {
        if (ui::Text* label = txt_btn_feed.get()) label->text = is_larva ? "Feed Larva" : "Feed Queen";
        feed_object = &other;
    }

    const Ant_Brain* ant = other.get<Ant_Brain>();
    if (!shown(intertact_panel.get()) && !armed && !is_grubing && ant && !other.get<Insect_Brain>() && !ant->is_dead) {
        drop_marker();
        set_on_focus_object(&other, contact_ant_reach, interact_button.get());
    }

    // The first mandible focus wins: while the button stays armed, further contacts cannot replace
    // it.
    if (armed || is_grubing) return;
    ui::Button* mandibles = mandibel_button.get();
    // The order of these cases matters: an insect that also carries a Grabable_Object is taken as
    // a loose object with the short grabbing reach, before the living test is asked.
    if (other.compare_tag("obj") || other.compare_tag("dirt") || other.get<Grabable_Object>() || other.compare_tag("Obstacle")) {
        set_on_focus_object(&other, other.compare_tag("dirt") ? dirt_reach : minimal_garb_distance, mandibles);
    } else if (other.compare_tag("food_source")) {
        set_on_focus_object(&other, minimal_eat_distance, mandibles);
    } else if (other.get<Insect_Brain>()) {
        if (!living_insect(other)) return;
        show(Enemey_txt.get(), true);
        set_on_focus_object(&other, insect_reach, mandibles);
    } else if (const Insect_Body_Part* limb = other.get<Insect_Body_Part>()) {
        // A touched limb hands the focus to its main body, so reach and heading are then measured
        // to the body's position.
        if (SceneObject* body = limb->insect_main_body.get()) set_on_focus_object(body, insect_reach, mandibles);
    } else if (other.compare_tag("builder")) {
        set_on_focus_object(&other, build_point_reach, mandibles);
    } else if (is_larva && holding) {
        show(feed_button.get(), true);
    }
}

void Player_Brain::taps_and_clicks() {
    const Camera_Manager* cams = camera_manager.get();
    if (!cams || shown(cams->camera_nest.get())) return;
    const Camera* cam = cams->get_current_camer();
    if (!cam) return;
    const Input& input = engine().input();
    if (input.pointer_over_ui() || mandibles_armed()) return;
    std::optional<Vec2> at;
    // A click counts only with the joystick at rest. A touch counts only as a lone finger at the
    // moment it lands, so holding it down does not pick again.
    const bool mouse = input.mouse_button_down(0) && glm::length(input.joystick()) == 0.0f;
    if (mouse)
        at = input.mouse_position();
    else if (input.touch_count() == 1 && input.touches()[0].phase == TouchPhase::began)
        at = input.touches()[0].position;
    if (!at) return;
    const Vec2 screen = input.screen_size();
    const Ray ray = cam->screen_point_to_ray(*at, screen.x, screen.y);
    RaycastHit hit;
    // Just the ants layer is tested, so terrain on another layer does not hide an ant from the
    // tap. The ray runs to the far clip distance: an ant 50 units from the mandibles still gets
    // the focus, but the next focus_loss drops it because tap_reach is 20.
    if (!PhysicsWorld::of(scene()).raycast(ray, cam->far_clip, layers::bit(layers::ants), &hit) || !hit.object) return;
    if (mouse) engine().log().info(hit.object->name());
    if (!hit.object->get<Ant_Brain>()) return;
    drop_marker();
    set_on_focus_object(hit.object, tap_reach, interact_button.get());
    engine().log().info("Hitted :" + hit.object->name());
}

void Player_Brain::mandible_rays() {
    const SceneObject* mouth = mandibula_trans.get();
    if (!mouth) return;
    PhysicsWorld& physics = PhysicsWorld::of(scene());
    const Vec3 from = mouth->transform().position();
    const Vec3 forward = transform().forward(), up = transform().up();
    RaycastHit hit;
    // The first ray slopes down at 45 degrees: its 2.1 units reach about 1.5 ahead and 1.5 below.
    // The second slopes up, reaching about 1.9 ahead and 0.9 above on the default layer alone, and
    // is cast only when the first hits nothing.
    if (!player_ray(physics, object(), from, normalized(forward - up), mandible_ray_length, layers::all, hit) &&
        !player_ray(physics, object(), from, normalized(forward + 0.5f * up), mandible_ray_length,
                    layers::bit(layers::default_layer), hit))
        return;
    // Ants are left to touches and taps; a ray that meets one does not focus it.
    if (hit.collider && !hit.object->get<Ant_Brain>()) contact(*hit.collider);
}

void Player_Brain::focus_loss() {
    ui::Button* btn = current_focus_button.get();
    if (!btn) return;
    const bool mandible_focus = btn == mandibel_button.get();
    if (!(mandible_focus ? mandibles_armed() : shown(btn))) return;
    const SceneObject* target = focused_object.get();
    if (target && !calc_heading_angle(*target)) return;

    if (ui::Image* preview = previewImage.get()) preview->picture = imgpreviewold;
    focused_object.reset();
    drop_marker();
    // With something in the mandibles the button stays armed and the consume button and object
    // panel stay open, as they now serve the held piece. current_focus_button is kept too, so
    // later calls can come through here again with an empty target.
    const bool empty = !current_object_in_mandibuala;
    if (empty) {
        if (mandible_focus)
            set_mandible_armed(false);
        else
            show(btn, false);
        current_focus_button.reset();
    }
    show(intertact_panel.get(), false);
    show(grubing_help_button.get(), false);
    if (empty) {
        show(consume_button.get(), false);
        show(grabable_panel.get(), false);
    }
}

void Player_Brain::update_enemy_display() {
    SceneObject* display = Enemey_txt.get();
    if (!display) return;
    const SceneObject* focus = focused_object.get();
    const Camera_Manager* cams = camera_manager.get();
    const Camera* cam = cams ? cams->get_current_camer() : nullptr;
    if (!focus || !living_insect(*focus) || !cam) {
        show(display, false);
        return;
    }
    const Vec2 screen = engine().input().screen_size();
    const Vec3 p = cam->world_to_screen_point(focus->transform().position(), screen.x, screen.y);
    auto* element = display->get<ui::UiElement>();
    const ui::Canvas* canvas = display->get_in_parent<ui::Canvas>();
    // Behind the camera the point would land mirrored: keep the display off the screen then.
    show(display, p.z > 0.0f);
    if (element && canvas) {
        // Dividing by the canvas scale turns screen pixels into reference pixels, and the lift is
        // added afterwards because it is already in those units. At scale 2 an insect at (1200,
        // 600) gives the offset (600, 340). The lower bound prevents a division by zero.
        const float scale = std::max(canvas->scale(screen), 1e-3f);
        element->anchor = Vec2{0.0f};
        element->offset = Vec2{p.x, p.y} / scale + Vec2{0.0f, enemy_display_lift};
    }
    if (ui::Image* bar = enemy_bar.get()) bar->set_fill_amount(focus->get<Insect_Brain>()->health_level);
}

void Player_Brain::update_feeding_reach() {
    const SceneObject* mouth = mandibula_trans.get();
    const SceneObject* target = feed_object.get();
    const Vec3 from = mouth ? mouth->transform().position() : transform().position();
    // The reach is that of the current focus, not one of its own, so a new focus also changes how
    // far away feeding still works.
    if (target && distance(target->transform().position(), from) < min_focus_distance) return;
    feed_object.reset();
    if (!shown(consume_button.get())) return;
    const SceneObject* held = current_object_in_mandibuala.get();
    const Grabable_Object* g = held ? held->get<Grabable_Object>() : nullptr;
    // Without a feed target in reach, the label goes back to the held piece's own use.
    if (ui::Text* label = txt_btn_feed.get()) label->text = g && g->piece_name == "Dirt" ? "Build Wall" : "Eat";
}

}  // namespace fm
