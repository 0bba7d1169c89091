/*
 * Runs the nest view, which prepare_mover opens and closes in turn. While is_moving is set, each
 * update places the labels, reads drags and zoom, then the finger and mouse picks, then the
 * controller's pointer. A pick leaves its result in current_hit_pos, current_selcted_chamber and
 * current_marker, and the reset methods and delete_chamber act on that result later. The game mode
 * comes in separately, through set_game_mode, and decides whether a picked build point opens the
 * build panel.
 */
#include "camera/nest_camer_mover.hpp"

#include <algorithm>
#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "colony/ant_colony.hpp"
#include "colony/colony_task_manager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/layers.hpp"
#include "engine/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/world_label.hpp"
#include "frontend/game_info.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"

namespace fm {

namespace {

// Pixels of finger movement per unit of camera movement when panning.
constexpr float pan_pixels_per_unit = 10.0f;
// The wheel turns the field of view by this many steps of zoom_speed a notch.
constexpr float wheel_step = 10.0f;
// The left fifth of the screen holds the view's buttons and never picks.
constexpr float pickable_from = 0.2f;
// Picks reach as far as anything in the world can be.
constexpr float pick_reach = 10000.0f;
// A stick resting near its middle does not move the pointer.
constexpr float stick_dead_zone = 0.15f;

// Leaves the reference empty whether or not its object still existed, so a caller can fill it
// again or test it at once.
void destroy_object(Ref<SceneObject>& o) {
    if (SceneObject* s = o.get()) s->scene().destroy(*s);
    o.reset();
}

}  // namespace

void Nest_Camer_Mover::start() {
    if (!camera_my) camera_my = object().get<Camera>();
    if (Camera* cam = camera_my.get()) start_pos = cam->transform().position();
    if (Build_Panel* panel = build_panel.get()) panel->hide();
    cehck_sandbosmode();
    // Read before the loop below paints the buttons green: this colour stands for a hidden layer,
    // and taken later it would be green as well.
    if (ui::Button* phero = btn_show_phero.get()) old_btn_color = phero->color;
    for (ui::Button* b : {btn_show_phero.get(), btn_show_terrain.get(), btn_show_insects.get()})
        if (b) b->color = Color::green();
}

// The game mode is known once the world builder has set the world up from the game choice or
// the save file: reading it any earlier would take every game for a normal one.
void Nest_Camer_Mover::cehck_sandbosmode() {
    // The loader may call this later, so it holds a reference to the view instead of a bare
    // pointer and does nothing once the view is gone.
    const auto decide = [self = Ref<Nest_Camer_Mover>(this)](std::int32_t sandbox) {
        if (Nest_Camer_Mover* view = self.get()) view->set_game_mode(sandbox);
    };
    if (Loader* builder = loader.get()) {
        builder->when_game_mode_known(decide);
        return;
    }
    // Without a loader the mode is read at once from the Saver object; with no saved data either
    // it counts as 0, the normal game.
    const SceneObject* saver = scene().find("Saver");
    const Data_Manager* data = saver ? saver->get<Data_Manager>() : nullptr;
    decide(data ? data->is_sandbox_mode : 0);
}

void Nest_Camer_Mover::set_game_mode(std::int32_t sandbox) {
    is_sandbox = sandbox;
    if (is_sandbox != 0) return;
    // The panel's whole object goes, so code that uses build_panel afterwards has to allow for
    // null, as pick_at does.
    if (Build_Panel* panel = build_panel.get()) scene().destroy(panel->object());
    // Nothing is built from the view: its build points' signs would promise what it cannot do.
    if (Camera* cam = camera_my.get()) cam->culling_mask &= ~layers::bit(layers::builder);
}

// The same call opens and closes, so the caller must know the state. Camera_Manager calls it to
// close a view left open, then again once the camera stands in its new place, because opening
// records that place.
void Nest_Camer_Mover::prepare_mover() {
    Camera* cam = camera_my.get();
    if (is_moving) {
        if (cam) cam->transform().set_position(start_pos);
        destroy_place_markers();
        current_hit_pos = Vec3{0.0f};
        is_moving = false;
        return;
    }
    is_moving = true;
    // Kept for two uses: closing puts the camera back here, and the move buttons measure their
    // reach from here.
    if (cam) start_pos = cam->transform().position();
    for (Ref<SceneObject>* target : {&target_queen, &target_larva, &target_food, &target_protein, &target_puppae}) {
        destroy_object(*target);
        if (const SceneObject* m = marker.get()) {
            SceneObject& copy = scene().instantiate(*m);
            copy.set_active(true);
            *target = &copy;
        }
    }
    // Only markers that exist are moved, so this follows the loop that makes them.
    set_marker_pos();
    colour_toggles();
    current_hit_pos = Vec3{0.0f};
    if (ui::Button* b = btn_delte.get()) b->interactable = false;
}

// The colours are taken from what the camera draws, since Camera_Manager changes its layers just
// before opening the view: on the surface map the terrain button comes out green, at the nest home
// in its old colour. The terrain layer alone is asked, because its detail layer is switched
// together with it.
void Nest_Camer_Mover::colour_toggles() {
    const std::pair<ui::Button*, int> toggles[] = {
        {btn_show_phero.get(), layers::pheromones}, {btn_show_terrain.get(), layers::terrain}, {btn_show_insects.get(), layers::insects}};
    for (auto [button, layer] : toggles)
        if (button) button->color = IsLayerRendered(layer) ? Color::green() : old_btn_color;
}

void Nest_Camer_Mover::destroy_place_markers() {
    for (Ref<SceneObject>* target : {&target_queen, &target_larva, &target_food, &target_protein, &target_puppae})
        destroy_object(*target);
}

void Nest_Camer_Mover::update(float dt) {
    if (!is_moving) {
        // The first update after closing drops the pointer and hides its text; later ones find no
        // pointer and do nothing.
        if (pointer_) {
            pointer_.reset();
            place_pointer();
        }
        return;
    }
    update_label_pos();
    gestures();
    picking();
    pad_picking(dt);
}

void Nest_Camer_Mover::pad_picking(float dt) {
    const Input& input = engine().input();
    const Vec2 screen = input.screen_size();
    // A mouse that moves or a finger that touches takes over from the controller.
    if (input.state().mouse_delta() != Vec2{0.0f} || !input.touches().empty()) pointer_.reset();
    const Vec2 stick = input.joystick();
    // The pointer outlives the stick's movement: with the stick at rest it stays where it was left
    // and can still pick.
    if (glm::length(stick) > stick_dead_zone && screen.y > 0.0f) {
        // It comes out in the middle of the part of the screen that picks.
        if (!pointer_) pointer_ = Vec2{screen.x * (1.0f + pickable_from) * 0.5f, screen.y * 0.5f};
        // The speed counts in screen heights per second, so it feels the same at any resolution:
        // at a pointer_speed of 0.5 a fully tilted stick covers 540 pixels a second on a screen
        // 1080 high.
        const Vec2 moved = *pointer_ + stick * (pointer_speed * screen.y * dt);
        // The left limit is where picking begins, so x stays within 200 to 1000 on a screen 1000
        // wide. That is why the pick below does not test for the button strip.
        pointer_ = Vec2{std::clamp(moved.x, screen.x * pickable_from, screen.x), std::clamp(moved.y, 0.0f, screen.y)};
    }
    if (pointer_ && input.key_down(Key::space)) pick_at(*pointer_);
    place_pointer();
}

void Nest_Camer_Mover::place_pointer() {
    ui::Text* shown = pad_pointer.get();
    if (!shown) return;
    if (shown->object().active_self() != pointer_.has_value()) shown->object().set_active(pointer_.has_value());
    if (!pointer_) return;
    const ui::Canvas* canvas = shown->object().get_in_parent<ui::Canvas>();
    const float scale = canvas ? canvas->scale(engine().input().screen_size()) : 1.0f;
    shown->anchor = Vec2{0.0f};
    shown->pivot = Vec2{0.5f};
    // The offset is in canvas units, which the canvas scales up again: pixel 600 at a scale of 2
    // is written as 300. A scale of zero or less is taken as 1, so that nothing is divided by
    // zero.
    shown->offset = *pointer_ / (scale > 0.0f ? scale : 1.0f);
}

void Nest_Camer_Mover::gestures() {
    const Input& input = engine().input();
    const std::vector<Touch>& touches = input.touches();
    // A finger or the right or middle mouse button drags the view, unless it holds a button.
    if (!input.pointer_over_ui()) {
        if (!touches.empty() && touches[0].phase == TouchPhase::moved) pan(touches[0].delta);
        if (input.mouse_button(1) || input.mouse_button(2)) pan(input.state().mouse_delta());
    }
    if (touches.size() == 2) {
        const Touch &a = touches[0], &b = touches[1];
        const float now = glm::distance(a.position, b.position);
        // The earlier distance is rebuilt from each finger's own movement, so nothing is kept
        // between frames. Fingers spreading from 100 to 120 pixels give -20 times zoom_speed,
        // which narrows the field of view when zoom_speed is positive.
        const float before = glm::distance(a.position - a.delta, b.position - b.delta);
        zoom_by((before - now) * zoom_speed);
    }
    const float wheel = input.axis(Axis::mouse_scroll_wheel);
    if (wheel != 0.0f) {
        // Only the wheel's direction counts: several notches within one frame still make a single
        // step.
        zoom_by((wheel > 0.0f ? -wheel_step : wheel_step) * zoom_speed);
        engine().log().info("mousewheel");
    }
}

// The camera moves against the drag, so the nest seems to follow the finger. Screen y becomes
// world z and the height stays: a drag of 20 pixels to the right moves the camera by -2 in x.
void Nest_Camer_Mover::pan(Vec2 screen_delta) {
    if (Camera* cam = camera_my.get()) {
        Transform& t = cam->transform();
        t.set_position(t.position() + Vec3{-screen_delta.x, 0.0f, -screen_delta.y} / pan_pixels_per_unit);
    }
}

// Positive degrees widen the view and so zoom out; the limits hold for wheel and pinch alike.
void Nest_Camer_Mover::zoom_by(float degrees) {
    if (Camera* cam = camera_my.get())
        cam->field_of_view = std::clamp(cam->field_of_view + degrees, min_field_of_view, max_field_of_view);
}

// A single finger picks where it is lifted, unless it moved on the way: then it panned. The mouse
// picks where its left button goes down.
void Nest_Camer_Mover::picking() {
    const Input& input = engine().input();
    const Vec2 screen = input.screen_size();
    // On a screen 1000 wide, x 199 is refused and x 200 accepted. The width is tested first, so
    // that an empty screen never divides by zero.
    const auto pickable = [&](Vec2 p) { return !input.pointer_over_ui() && screen.x > 0.0f && p.x / screen.x >= pickable_from; };
    const std::vector<Touch>& touches = input.touches();
    if (touches.size() == 1) {
        const Touch& t = touches[0];
        if (t.phase == TouchPhase::began) {
            tap_start_ = t.position;
            tap_possible_ = pickable(t.position);
        }
        // Straying once is final: a finger that comes back to its starting point still does not
        // pick, because only a new touch sets the flag again.
        if (glm::distance(t.position, tap_start_) > tap_slop) tap_possible_ = false;
        if (t.phase == TouchPhase::ended && tap_possible_) pick_at(t.position);
        if (t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled) tap_possible_ = false;
        // With a finger down the mouse is not looked at, so a click reported for the same touch
        // cannot pick a second time.
        return;
    }
    if (touches.size() > 1) {
        // A second finger ends the tap for good: when one of the two is lifted, the other must
        // touch anew before it can pick.
        tap_possible_ = false;
        return;
    }
    if (input.mouse_button_down(0) && pickable(input.mouse_position())) pick_at(input.mouse_position());
}

void Nest_Camer_Mover::pick_at(Vec2 screen_point) {
    const Camera* cam = camera_my.get();
    if (!cam) return;
    const Vec2 screen = engine().input().screen_size();
    const Ray ray = cam->screen_point_to_ray(screen_point, screen.x, screen.y);
    RaycastHit hit;
    // Build points are triggers: the player's ant walks through them.
    if (!PhysicsWorld::of(scene()).raycast(ray, pick_reach, layers::mask({"nest", "builder"}), &hit, true) || !hit.object) return;
    // A build point ends the pick in every mode, though the panel opens only in mode 1; the last
    // selection and its marker stay as they were.
    if (Build_Initiator* point = hit.object->get<Build_Initiator>()) {
        if (is_sandbox == 1)
            if (Build_Panel* panel = build_panel.get()) point->show_build_panel(*panel);
        return;
    }
    // The ray also meets the builder layer, for the build points' sake; whatever else lies on that
    // layer is no piece of the nest.
    if (hit.object->layer() != layers::nest) return;
    // The last pick's marker goes first, so that there is at most one.
    destroy_object(current_marker);
    current_hit_pos = hit.point;
    if (const SceneObject* m = marker.get()) {
        SceneObject& copy = scene().instantiate(*m);
        copy.transform().set_position(hit.point);
        copy.set_active(true);
        current_marker = &copy;
    }
    // The ray meets a floor, a wall or a wall block: the piece is the one they belong to.
    const Chamber* piece = hit.object->get_in_parent<Chamber>();
    // With no Chamber above it, the hit object itself is selected; can_delete then refuses it
    // unless the nest's list holds it.
    current_selcted_chamber = piece ? &piece->object() : hit.object;
    engine().log().info(current_selcted_chamber->name());
    if (ui::Button* b = btn_delte.get()) b->interactable = can_delete();
}

void Nest_Camer_Mover::button_move(const Vec3& direction) {
    Camera* cam = camera_my.get();
    if (!cam) return;
    Transform& t = cam->transform();
    const Vec3 next = t.position() + direction * (button_speed * engine().time().delta());
    // A step that would end outside the reach is dropped whole, not shortened, so the camera may
    // stop a little before the limit.
    if (check_pos_limits(next)) t.set_position(next);
}

// The distance counts height too, so the zoom buttons use up part of the reach: were button_reach
// 50, a camera raised by 30 could move 40 sideways.
bool Nest_Camer_Mover::check_pos_limits(const Vec3& position) const { return glm::distance(position, start_pos) <= button_reach; }

void Nest_Camer_Mover::move_right() { button_move(axis::right); }
void Nest_Camer_Mover::move_left() { button_move(-axis::right); }
void Nest_Camer_Mover::move_up() { button_move(axis::forward); }
void Nest_Camer_Mover::move_down() { button_move(-axis::forward); }

// The zoom buttons change the camera's height, while wheel and pinch change its field of view: the
// two add up, and only the field of view is clamped.
void Nest_Camer_Mover::zoom_in() {
    if (Camera* cam = camera_my.get()) cam->transform().set_position(cam->transform().position() - Vec3{0.0f, zoom_step, 0.0f});
}

void Nest_Camer_Mover::zoom_out() {
    if (Camera* cam = camera_my.get()) cam->transform().set_position(cam->transform().position() + Vec3{0.0f, zoom_step, 0.0f});
}

// Buttons are told apart by address, and one that is not listed gives an empty group, which
// clickedShow ignores.
std::vector<int> Nest_Camer_Mover::toggled_layers(const ui::Button& button) const {
    if (&button == btn_show_phero.get()) return {layers::pheromones};
    if (&button == btn_show_terrain.get()) return {layers::terrain, layers::terrain_detail};
    if (&button == btn_show_insects.get()) return {layers::insects};
    return {};
}

void Nest_Camer_Mover::clickedShow(ui::Button& button) {
    const std::vector<int> group = toggled_layers(button);
    Camera* cam = camera_my.get();
    if (group.empty() || !cam) return;
    // The button's colour is the record of the state, so anything that repaints it must match the
    // camera's layers, as colour_toggles does.
    const bool shown = button.color == Color::green();
    button.color = shown ? old_btn_color : Color::green();
    for (int layer : group) {
        if (shown)
            cam->culling_mask &= ~layers::bit(layer);
        else
            cam->culling_mask |= layers::bit(layer);
    }
}

bool Nest_Camer_Mover::IsLayerRendered(int layer) const {
    const Camera* cam = camera_my.get();
    return cam && cam->draws_layer(layer);
}

void Nest_Camer_Mover::set_marker_pos() {
    const AntColony* c = colony.get();
    if (!c) return;
    const std::pair<Ref<SceneObject>*, const Ref<SceneObject>*> places[] = {
        {&target_queen, &c->ant_queen},         {&target_larva, &c->larva_chamber},   {&target_food, &c->food_chamber},
        {&target_protein, &c->protein_chamber}, {&target_puppae, &c->puppae_chamber},
    };
    // A marker whose place does not exist stays where it is.
    for (auto [target, place] : places)
        if (SceneObject* m = target->get())
            if (const SceneObject* p = place->get()) m->transform().set_position(p->transform().position());
}

void Nest_Camer_Mover::update_label_pos() {
    const std::pair<Ref<ui::WorldLabel>*, Ref<SceneObject>*> labels[] = {
        {&label_queen, &target_queen},     {&label_larva, &target_larva},   {&label_food, &target_food},
        {&label_protein, &target_protein}, {&label_puppae, &target_puppae}, {&label_pick, &current_marker},
    };
    for (auto [label, target] : labels) {
        ui::WorldLabel* l = label->get();
        if (!l) continue;
        // A label shows just while its marker exists, so remove_marker also hides the pick's label
        // at the next update.
        l->object().set_active(static_cast<bool>(*target));
        if (!*target) continue;
        // Set again each time, because the markers are made anew at each opening and the pick's at
        // each pick.
        l->target = *target;
        l->camera = camera_my;
        l->follow();
    }
}

// An open end is known by object names alone: a direct child called Dock_out_1 that itself has a
// direct child called Build_Starter. Renaming either in the pieces would make them impossible to
// delete.
bool Nest_Camer_Mover::is_end_chamber() const {
    const SceneObject* piece = current_selcted_chamber.get();
    if (!piece) return false;
    for (const Transform* dock : piece->transform().children()) {
        if (dock->object().name() != "Dock_out_1") continue;
        for (const Transform* point : dock->children())
            if (point->object().name() == "Build_Starter") return true;
    }
    return false;
}

void Nest_Camer_Mover::remove_marker() { destroy_object(current_marker); }

// Searched for at each call instead of being stored, since erasing a piece shifts the indices
// after it. A result also proves that the colony and its nest_info exist, which delete_chamber
// relies on.
std::optional<std::size_t> Nest_Camer_Mover::picked_index() const {
    const AntColony* c = colony.get();
    const Nest_Info* nest = c ? c->nest_info.get() : nullptr;
    const SceneObject* piece = current_selcted_chamber.get();
    if (!nest || !piece) return std::nullopt;
    const auto at = std::find(nest->chmaber_list.begin(), nest->chmaber_list.end(), piece);
    if (at == nest->chmaber_list.end()) return std::nullopt;
    return static_cast<std::size_t>(at - nest->chmaber_list.begin());
}

// The starting pieces hold the nest together (the entrance, the queen's home, the stores) and a
// reload rebuilds only what was built after them: they stay, even where one is an open end.
bool Nest_Camer_Mover::can_delete() const {
    const std::optional<std::size_t> index = picked_index();
    // This needs the starting pieces to stay first in the list: if there were 6, indices 0 to 5
    // would be refused and 6 would be the first allowed.
    return is_end_chamber() && index && *index >= Nest_Info::starting_pieces;
}

void Nest_Camer_Mover::resetqueen() {
    if (!has_pick()) return;
    // The marker is moved directly, since set_marker_pos would put it where the queen stands, and
    // here she is only handed the new position.
    if (SceneObject* m = target_queen.get()) m->transform().set_position(current_hit_pos);
    const AntColony* c = colony.get();
    if (SceneObject* queen = c ? c->ant_queen.get() : nullptr)
        if (auto* record = queen->get<Ant_Queen_Brain>()) record->call_for_new_queen_pos(current_hit_pos);
    remove_marker();
}

void Nest_Camer_Mover::relocate(const Ref<SceneObject>& chamber) {
    if (SceneObject* place = chamber.get()) place->transform().set_position(current_hit_pos);
    // This reads the chamber's position, so it must follow the move above or the marker would stay
    // at the old place.
    set_marker_pos();
    remove_marker();
}

void Nest_Camer_Mover::resetlarva() {
    if (has_pick() && colony) relocate(colony->larva_chamber);
}

void Nest_Camer_Mover::resetprotein() {
    if (has_pick() && colony) relocate(colony->protein_chamber);
}

void Nest_Camer_Mover::resetpuppae() {
    if (has_pick() && colony) relocate(colony->puppae_chamber);
}

// The stored food is carried to the new place, one piece per task.
void Nest_Camer_Mover::resetnestchmaber() {
    AntColony* c = colony.get();
    if (!has_pick() || !c) return;
    if (SceneObject* place = c->food_chamber.get()) place->transform().set_position(current_hit_pos);
    // Empty references are passed over: three entries with one gone make two tasks.
    if (ColonyTaskManager* tasks = c->task_manager.get())
        for (const Ref<SceneObject>& piece : c->food)
            if (piece) tasks->internal_task_list.push_back(TASK_TRANSPORT_FOOD);
    set_marker_pos();
    remove_marker();
}

void Nest_Camer_Mover::delete_chamber() {
    if (!has_pick()) return;
    remove_marker();
    AntColony* c = colony.get();
    // Asked again although the button was enabled by the pick: the nest may have changed since,
    // for instance by a piece built on to this one.
    const std::optional<std::size_t> index = picked_index();
    if (!c || !index || !can_delete()) return;
    Nest_Info& nest = *c->nest_info;
    SceneObject& piece = *nest.chmaber_list[*index];
    const Vec3 at = piece.transform().position();
    // The entrance object's present position wins; the stored one serves only when there is no
    // such object.
    const Vec3 entrance = c->nest_entrance ? c->nest_entrance->transform().position() : c->nest_entrance_pos;
    // Ants near the piece are taken to the entrance while it still stands, so that none is left
    // where its floor vanishes.
    for (const std::vector<Ref<Ant_Brain>>* ants : {&c->nest_ant, &c->fouragier_ant})
        for (const Ref<Ant_Brain>& r : *ants)
            if (Ant_Brain* ant = r.get(); ant && glm::distance(ant->transform().position(), at) <= evacuation_radius)
                ant->transform().set_position(entrance);
    // The list must lose the piece before reloade_chambers runs below. The reference taken above
    // is to the object, not to the list's entry, so it outlasts the erase.
    nest.chmaber_list.erase(nest.chmaber_list.begin() + static_cast<std::ptrdiff_t>(*index));
    scene().destroy(piece);
    // With the selection empty, picked_index finds nothing, and a further call cannot delete
    // another piece before a new pick.
    current_selcted_chamber.reset();
    if (ui::Button* b = btn_delte.get()) b->interactable = false;
    // The pieces built after the starting nest hang on one another: they are saved without the
    // deleted one and rebuilt from the file.
    const Loader* builder = loader.get();
    const Game_Info* choice = builder ? builder->info.get() : nullptr;
    if (Data_Manager* data = c->data.get()) data->reloade_chambers(choice ? choice->save_path : std::string{});
}

}  // namespace fm
