// Player_Brain's action buttons: the mandibles, consume, egg and digging help, and the steps
// their timed routines share (taking an object into the mandibles, the dust, the sound).

#include "agents/ant_brain.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "nest/dirt_block.hpp"
#include "player/player_actions.hpp"
#include "player/grabbable_panel.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "player/player_ui.hpp"
#include "world/animator_object.hpp"
#include "world/carrying_object.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"

namespace fm {

namespace {
// Measured from the previous press, whatever that press did, so the third of three quick presses
// counts as a double press too.
constexpr double double_press_window = 0.4;
// Seconds the routine of an empty snap is given: a double press plays the other animation and gets
// the longer time.
constexpr double snap_time = 0.7, double_snap_time = 2.0;
constexpr double take_time = 0.5, release_time = 0.5, bite_time = 2.0, eat_time = 4.0, dig_time = 4.0;
constexpr double egg_time = 3.0;
constexpr float bite_turn_time = 0.2f;  // the ant turns towards an insect it bites at this pace
constexpr float dust_ahead = 0.5f;
}  // namespace

// Both tests are needed: other insects have an Insect_Brain too, and only the name of the object
// carrying the animator marks the tick. A missing load or animator means no tick.
bool is_tick(const SceneObject& o) {
    if (!o.get<Insect_Brain>()) return false;
    const Carrying_Object* load = o.get<Carrying_Object>();
    return load && load->animator && load->animator->object().name() == "Insect Tick FBX";
}

bool is_edible_or_dirt(const SceneObject& o) {
    const Grabable_Object* g = o.get<Grabable_Object>();
    return g && (g->is_edible() || g->piece_name == "Dirt");
}

// Entry point of the mandible button. It settles whether the press is a mere snap or a real
// action, stops the ant in both cases, and leaves the choice of action to act_on_focus. A dead
// ant, or one without a mover, ignores the press.
void Player_Brain::mandibel_button_clicked() {
    Player_Movement* m = mover.get();
    if (!m || is_dead()) return;
    const double t = engine().time().fixed_time();
    // Presses at 10.0 and 10.3 seconds are 0.3 apart and make a double press; 10.0 and 10.5 do
    // not.
    const bool double_press = t - static_cast<double>(prev_timer_clicked) <= double_press_window;
    Animator_Object* driver = animator.get();
    auto animate = [driver](const char* name) {
        if (driver) driver->play(name);
    };
    // While an action runs, or with nothing to act on, the mandibles only snap.
    const bool snap = m->is_stop || !mandibles_armed();
    // This must come after snap is worked out, which reads is_stop: set earlier, it would turn
    // each press into a mere snap.
    m->is_stop = true;
    prev_timer_clicked = static_cast<float>(t);
    if (snap) {
        animate(double_press ? "attack0" : "attack");
        start_routine(grab_empty(double_press ? double_snap_time : snap_time));
        return;
    }
    act_on_focus(double_press);
}

// Picks one action for the press and starts its timed routine. The order of the tests is the
// priority, since one object can pass several of them: a held object is released before the focus
// is considered, and ticks are kept out of the insect and carrier branches so that they reach the
// branch that takes them.
void Player_Brain::act_on_focus(bool double_press) {
    Animator_Object* driver = animator.get();
    auto animate = [driver](const char* name) {
        if (driver) driver->play(name);
    };
    SceneObject* focus = focused_object.get();
    if (current_object_in_mandibuala) {
        animate("attack");
        start_routine(release(release_time));
        return;
    }
    // A disabled Insect_Brain does not count as something to bite; such an object falls through to
    // the later tests.
    Insect_Brain* insect = focus ? focus->get<Insect_Brain>() : nullptr;
    const bool tick = focus && is_tick(*focus);
    if (insect && insect->enabled() && !tick) {
        animate(double_press ? "attack0" : "attack");
        Vec3 to = focus->transform().position() - transform().position();
        // Takes out the part of the direction along the ant's own up, so it turns on the surface
        // it stands on without tipping. For an insect straight above or below nothing is left, and
        // the turn is skipped.
        to -= transform().up() * glm::dot(to, transform().up());
        if (!is_zero(to)) {
            const Quat facing = look_rotation(normalized(to), transform().up());
            transform().set_rotation(slerp(transform().rotation(), facing, engine().time().frame_delta() / bite_turn_time));
        }
        start_routine(attack(bite_time));
    } else if (focus && focus->get<Carrying_Object>() && !tick) {
        animate("eat");
        start_routine(eat2(eat_time));
    } else if (focus && focus->compare_tag("Obstacle")) {
        animate("eat");
        start_routine(eat3(eat_time));
    } else if (tick) {
        animate("attack");
        start_routine(grab(take_time));
        // insect cannot be null here, because is_tick is true only for an object with an
        // Insect_Brain.
        insect->is_taken();
        if (focus->get<Grabable_Object>()) show_object(*focus);
    } else if (focus && focus->get<Food_Source>()) {
        animate("eat");
        // Only a dead ant is picked up by this branch; a living one goes on to the tests below.
        start_routine(eat(eat_time));
    } else if (const Ant_Brain* ant = focus ? focus->get<Ant_Brain>() : nullptr; ant && ant->is_dead) {
        animate("attack");
        start_routine(grab(take_time));
    } else if (DirtBlock* block = focus ? focus->get<DirtBlock>() : nullptr) {
        animate("eat");
        // Digging shows the help button and the block's progress, cut to a whole percentage,
        // before the timed routine begins.
        is_grubing = true;
        show(grubing_help_button.get(), true);
        if (ui::Text* progress = txt_build_progress.get()) {
            progress->text = std::to_string(static_cast<int>(block->get_build_process())) + "% completed";
            show(&progress->object(), true);
        }
        show_dust();
        start_routine(grub(dig_time));
    } else if (focus && is_build_point(*focus)) {
        animate("eat");
        open_build_point(*focus);
        // The ant stays stopped while the panel is open: closing it or a build started there frees it.
        focused_object.reset();
    } else {
        // The fallback also runs with no focus at all; the panel is filled only for an object that
        // has a Grabable_Object.
        animate("attack");
        start_routine(grab(take_time));
        if (focus && focus->get<Grabable_Object>()) show_object(*focus);
    }
}

// Acts on what the mandibles hold, not on the focus: dirt becomes a wall, and anything else, empty
// mandibles included, goes to consume_food.
void Player_Brain::consume_button_clicked() {
    Player_Movement* m = mover.get();
    if (!m || is_dead()) return;
    // Switched off for the coming action; nothing in this method switches it on again.
    if (ui::Button* b = consume_button.get()) b->interactable = false;
    m->is_stop = true;
    if (Animator_Object* driver = animator.get()) driver->play("eat");
    const SceneObject* held = current_object_in_mandibuala.get();
    const Grabable_Object* g = held ? held->get<Grabable_Object>() : nullptr;
    if (g && g->piece_name == "Dirt")
        start_routine(build_wall());
    else
        start_routine(consume_food());
}

void Player_Brain::lay_egg_btn_clicked() {
    Player_Movement* m = mover.get();
    if (!m || is_dead()) return;
    if (Animator_Object* driver = animator.get()) driver->play("hit");
    // The bound is inclusive, so at exactly 0.5 the egg is refused. The hit animation has played
    // by then, and the ant has not been stopped.
    if (enegy_level <= 0.5f) {
        show_info_diag(egg_energy_text);
        return;
    }
    // One egg at a time: laying costs no energy, so presses during the laying add nothing.
    if (laying_egg_) return;
    laying_egg_ = true;
    m->is_stop = true;
    start_routine(lay_egg(egg_time));
}

// Sends one ant per call to the dirt block in focus: the first in nest_ant order that is asleep or
// not busy. If none qualifies nothing happens.
void Player_Brain::get_ants_for_grubing() {
    SceneObject* block = focused_object.get();
    AntColony* c = colony.get();
    if (!block || !block->get<DirtBlock>() || !c) return;
    for (const Ref<Ant_Brain>& r : c->nest_ant) {
        Ant_Brain* ant = r.get();
        // Sleep is tested on its own, so a sleeping ant is chosen even if is_busy reports true for
        // it.
        if (!ant || (ant->state != ST_SLEEP && ant->is_busy())) continue;
        ant->go_for_digging(block, &object());
        return;
    }
}

// Building shares the digging routine, its dust and its 4 seconds. It does not stop the ant
// itself, since opening the build point has left it stopped.
void Player_Brain::build() {
    is_grubing = true;
    show_dust();
    start_routine(grub(dig_time));
}

// Closing the panel has to end the action as well, or the ant would stay stopped.
void Player_Brain::disable_build_panel() {
    show(build_panel.get(), false);
    end_action();
}

// A sound still playing is left to finish instead of being started again.
void Player_Brain::play_mandible_sound() {
    if (AudioSource* sound = attack_effect.get(); sound && !sound->is_playing()) sound->play();
}

void Player_Brain::end_action() {
    // Death keeps the ant still until it respawns, whatever action ends meanwhile.
    if (Player_Movement* m = mover.get(); m && !is_dead()) m->is_stop = false;
}

// Fixes an object in the mandibles and switches off what would move it by itself: growth, gravity,
// colliders and agent. What is changed on the body and colliders is recorded for drop_held, so the
// two methods must be kept in step. The ant itself, and anything already attached to it, is
// refused.
void Player_Brain::hold(SceneObject& o) {
    SceneObject* mouth = mandibula_trans.get();
    if (!mouth || &o == &object() || o.transform().is_child_of(transform())) return;
    float offset = 0.0f;
    Grabable_Object* g = o.get<Grabable_Object>();
    if (g) {
        g->is_reservated = true;
        offset = g->mandibeloffset;
    }
    // A larva does not grow in the mandibles.
    if (Larva_Brain* larva = o.get<Larva_Brain>()) larva->is_template = true;
    // Cleared first, so an object without a Rigidbody does not inherit the record of the one held
    // before.
    held_body_ = {};
    if (Rigidbody* body = o.get<Rigidbody>()) {
        // The record is taken before the two setters below overwrite the values.
        held_body_ = {true, body->use_gravity(), body->is_kinematic()};
        body->set_use_gravity(false);
        body->set_kinematic(true);
    }
    // Only colliders that were enabled are listed, so one that was already off stays off when the
    // object is dropped.
    held_colliders_.clear();
    for (Collider* c : o.get_all<Collider>())
        if (c->enabled()) {
            c->set_enabled(false);
            held_colliders_.emplace_back(c);
        }
    // A taken tick is carried, not walked by its agent.
    if (NavAgent* agent = o.get<NavAgent>()) agent->set_enabled(false);
    Transform& t = o.transform();
    const Vec3 at = mouth->transform().position();
    // Insect protein sits right at the mouth and is turned along the ant's forward; its
    // mandibeloffset is not used. Other objects are pushed forward by the offset and only have
    // their up matched.
    if (g && g->piece_name == "Insect protein") {
        t.set_position(at);
        t.set_forward(transform().forward());
    } else {
        t.set_position(at + transform().forward() * offset);
        t.set_up(transform().up());
    }
    t.set_parent(&mouth->transform());
    current_object_in_mandibuala = &o;
    set_mandible_armed(true);
}

// Puts a fresh copy of a template into the mandibles and leaves the template untouched. Without a
// mouth no copy is made.
void Player_Brain::take_copy(const SceneObject& piece_template, bool keep_collider) {
    const SceneObject* mouth = mandibula_trans.get();
    if (!mouth) return;
    SceneObject& piece = scene().instantiate(piece_template, mouth->transform().position(), transform().rotation());
    // A template may itself be inactive, so the copy is switched on explicitly.
    piece.set_active(true);
    hold(piece);
    // Loose dirt stays solid in the mandibles; the ant's own controller and rays pass over it.
    if (keep_collider) {
        for (const Ref<Collider>& c : held_colliders_)
            if (Collider* collider = c.get()) collider->set_enabled(true);
        // With the list emptied, drop_held has no colliders left to switch back on for this piece.
        held_colliders_.clear();
    }
    const Grabable_Object* g = piece.get<Grabable_Object>();
    if (!g) return;
    show_object(piece);
    if (g->piece_name == "Dirt") engine().log().info("grubbed");
}

// Undoes hold and clears the mandibles. The clearing at the end runs even if the held object no
// longer exists, so this also serves to reset the state.
void Player_Brain::drop_held() {
    if (SceneObject* o = current_object_in_mandibuala.get()) {
        o->transform().set_parent(nullptr);
        if (Grabable_Object* g = o->get<Grabable_Object>()) g->is_reservated = false;
        if (Larva_Brain* larva = o->get<Larva_Brain>()) larva->is_template = false;
        for (const Ref<Collider>& c : held_colliders_)
            if (Collider* collider = c.get()) collider->set_enabled(true);
        Rigidbody* body = o->get<Rigidbody>();
        // A tick gets back the gravity and kinematic values it had when taken. Other bodies are
        // set to fall freely, whatever they had before.
        if (Insect_Brain* tick = o->get<Insect_Brain>()) {
            // A released tick wanders close to where it was put down.
            tick->relase_taken();
            tick->x_walk_range = {-5.0f, 5.0f};
            tick->z_walk_range = {-5.0f, 5.0f};
            if (body && held_body_.had_body) {
                body->set_use_gravity(held_body_.gravity);
                body->set_kinematic(held_body_.kinematic);
            }
            // hold switched the agent off; it is switched on again before the patrol is requested.
            if (NavAgent* agent = o->get<NavAgent>()) agent->set_enabled(true);
            tick->call_for_partrol(5.0f, o->transform().position());
            tick->start_pos = transform().position();
        } else if (body) {
            body->set_use_gravity(true);
            body->set_kinematic(false);
        }
    }
    current_object_in_mandibuala.reset();
    held_colliders_.clear();
    set_mandible_armed(false);
    show(consume_button.get(), false);
    show(grabable_panel.get(), false);
}

// Opens the panel for an object and sets up the consume button. The button is only ever shown
// here; hiding it is left to drop_held and keep_mandibles_true.
void Player_Brain::show_object(SceneObject& o) {
    show(grabable_panel.get(), true);
    const Grabable_Object* g = o.get<Grabable_Object>();
    if (Grabbable_Panel* panel = grabable_panel ? grabable_panel->get<Grabbable_Panel>() : nullptr; panel && g)
        panel->show_object_info(*g);
    if (ui::Text* label = txt_btn_feed.get()) label->text = g && g->piece_name == "Dirt" ? "Build Wall" : "Eat";
    if (is_edible_or_dirt(o)) show(consume_button.get(), true);
}

// Removes the previous effect first, so current_effect never loses track of one still in the
// scene. The dust appears half a unit ahead of the mouth.
void Player_Brain::show_dust() {
    hide_dust();
    const SceneObject* mouth = mandibula_trans.get();
    if (!dirt_effect || !mouth) return;
    const Vec3 at = mouth->transform().position() + transform().forward() * dust_ahead;
    SceneObject& dust = scene().instantiate(*dirt_effect, at, transform().rotation());
    dust.set_active(true);
    current_effect = &dust;
}

// Can be called with no dust present: then nothing is destroyed and the reference is just cleared.
void Player_Brain::hide_dust() {
    if (SceneObject* dust = current_effect.get()) scene().destroy(*dust);
    current_effect.reset();
}

// Runs each frame to bring the held object into line with the scene: it must hang from the current
// mouth, or it is no longer held.
void Player_Brain::keep_mandibles_true() {
    if (SceneObject* held = current_object_in_mandibuala.get()) {
        SceneObject* mouth = mandibula_trans.get();
        if (mouth && !held->transform().is_child_of(mouth->transform())) {
            if (held->transform().is_child_of(transform())) {
                // Another body's mandibles: the character changed, and the new body takes it over
                // as the old one held it.
                held->transform().set_parent(&mouth->transform(), false);
            } else {
                // Taken out of the mandibles by someone else.
                current_object_in_mandibuala.reset();
                held_colliders_.clear();
            }
        }
    }
    // The check for armed mandibles makes this happen once, when hold and focus are both gone,
    // instead of hiding the button and panel each frame.
    if (!current_object_in_mandibuala && !focused_object && mandibles_armed()) {
        set_mandible_armed(false);
        show(consume_button.get(), false);
        show(grabable_panel.get(), false);
    }
}

}  // namespace fm
