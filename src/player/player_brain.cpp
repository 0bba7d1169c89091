/*
 * Keeps the state of the player's ant: which body it wears, its energy and health, and its death
 * and return. start hides the panels and puts on the first body; update then runs the frame's
 * steps in a fixed order, with the levels falling about once a second. An active die_diag is what
 * counts as being dead, so die, is_dead and respawn work through that dialog, and other methods
 * ask is_dead before letting the ant move again.
 */
#include "player/player_brain.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "player/player_movement.hpp"
#include "player/player_ui.hpp"
#include "world/animator_object.hpp"

namespace fm {

namespace {
// Both are taken about once a second: a full energy of 1 lasts some 500 seconds, and after that a
// full health falls to 0.01 in about 200 more.
constexpr float energy_per_step = 0.002f;
constexpr float health_per_step = 0.005f;
constexpr float dying_health = 0.01f;
constexpr double respawn_delay = 2.0;
constexpr double hit_stun = 1.6;
}  // namespace

void Player_Brain::start() {
    // A mover set beforehand is kept; otherwise the one on the same object is used.
    if (!mover) mover = object().get<Player_Movement>();
    for (const Ref<SceneObject>* hidden : {&fly_button, &fly_down_button, &intertact_panel, &grabable_panel, &build_panel,
                                           &pheromon_panel, &die_diag, &chracter_change_panel})
        show(hidden->get(), false);
    for (const Ref<ui::Button>* hidden : {&interact_button, &grubing_help_button, &consume_button, &feed_button})
        show(hidden->get(), false);
    if (ui::Text* progress = txt_build_progress.get()) show(&progress->object(), false);
    show(mandibel_button.get(), true);
    if (dest_list.empty()) dest_list.push_back(Vec3{0.0f});
    set_player_character(worker);
    if (ui::Button* b = mandibel_button.get()) oldcolor = b->color;
    show(Enemey_txt.get(), false);
    show(info_dialog.get(), false);
    show(btn_egg.get(), false);
    // The place where the ant starts is also where respawn and put_back return it.
    start_trafo = transform().position();
    if (ui::Image* preview = previewImage.get()) imgpreviewold = preview->picture;
}

void Player_Brain::update(float dt) {
    taps_and_clicks();
    // Keeps the greatest z reached so far; walking back does not lower it.
    farest_z = std::max(farest_z, transform().position().z);
    update_enemy_display();
    update_health_timer -= dt;
    if (update_health_timer <= 0.0f) upadte_health_params();
    update_feeding_reach();
    mandible_rays();
    focus_loss();
    // Comes last, so it judges the focus as the rays and the focus check have left it this frame.
    keep_mandibles_true();
}

SceneObject* Player_Brain::current_body() const {
    const Animator_Object* driver = animator.get();
    return driver ? &driver->object() : nullptr;
}

// Swaps the visible body. All bodies and their buttons are switched off first, then the chosen one
// is switched on and its animator and mandibles are handed to this class and the mover. A held
// object is not moved here: keep_mandibles_true carries it to the new mandibles.
void Player_Brain::set_player_character(std::int32_t i) {
    for (const Ref<Animator_Object>* body : {&animator_ant, &animator_queen, &animator_male})
        if (Animator_Object* a = body->get()) a->object().set_active(false);
    show(fly_button.get(), false);
    show(fly_down_button.get(), false);
    show(btn_egg.get(), false);
    mandibula_trans.reset();
    Player_Movement* m = mover.get();
    // Flight ends with the old body, even when the new one can fly.
    if (m) m->is_flying = false;

    Ref<Animator_Object> driver;
    Ref<SceneObject> mandibles;
    switch (i) {
        case worker: driver = animator_ant, mandibles = mandibula_ant; break;
        case queen:
        // Both queens share one body and one pair of mandibles; they differ in the wing, the
        // flight buttons and the egg button.
        case winged_queen: driver = animator_queen, mandibles = mandibula_queen; break;
        case male: driver = animator_male, mandibles = mandibula_male; break;
        // A number outside the four leaves the bodies hidden and the mandibles unset, while
        // animator and current_chracter keep their old values.
        default: return;
    }
    current_chracter = i;
    animator = driver;
    if (m) m->animator = driver;
    mandibula_trans = mandibles;
    if (Animator_Object* a = driver.get()) a->object().set_active(true);
    show(btn_egg.get(), i == queen);
    const bool flies = i == male || i == winged_queen;
    show(fly_button.get(), flies);
    show(fly_down_button.get(), flies);
    show(wing.get(), i == winged_queen);
}

void Player_Brain::change_character() { set_player_character(current_chracter != queen ? queen : worker); }

void Player_Brain::change_charcter2(std::int32_t i) {
    set_player_character(i);
    show_panel_chracter();
}

void Player_Brain::show_panel_chracter() {
    if (SceneObject* panel = chracter_change_panel.get()) panel->set_active(!panel->active_self());
}

void Player_Brain::show_info_diag(const std::string& txt) {
    if (ui::Text* t = infodiagtxt.get()) t->text = txt;
    show(info_dialog.get(), true);
}

void Player_Brain::close_info_diag() { show(info_dialog.get(), false); }

// A missing loader or missing data counts as not being in sandbox mode.
bool Player_Brain::is_sandbox() const {
    const Loader* l = loader.get();
    const Data_Manager* data = l ? l->data.get() : nullptr;
    return data && data->is_sandbox_mode == 1;
}

// Without a dialog the ant never counts as dead.
bool Player_Brain::is_dead() const {
    const SceneObject* dialog = die_diag.get();
    return dialog && dialog->active_self();
}

void Player_Brain::upadte_health_params() {
    enegy_level -= energy_per_step;
    // is_okay makes the warning appear once per fall below 0.5; it is armed again only when energy
    // is back at 0.5 or more.
    if (enegy_level >= 0.5f) {
        is_okay = true;
    } else if (is_okay) {
        show_info_diag(low_energy_text);
        is_okay = false;
    }
    if (enegy_level <= 0.0f) {
        // Energy is held at zero, so food eaten later counts in full. Health falls only while
        // energy is used up, and not in sandbox mode.
        enegy_level = 0.0f;
        if (!is_sandbox()) health_level -= health_per_step;
    }
    // The is_dead check keeps the death from starting again while the dialog is open.
    if (health_level <= dying_health && !is_dead()) die();
    update_health_timer = 1.0f;
}

void Player_Brain::die() {
    if (is_sandbox()) {
        // In sandbox mode death is replaced by full health, with no dialog and no stop.
        health_level = 1.0f;
        return;
    }
    if (Animator_Object* a = animator.get()) a->play("die");
    if (Player_Movement* m = mover.get()) m->is_stop = true;
    show(die_diag.get(), true);
}

// Refills both levels, then hides the body and switches off the mover until respawn restores them
// 2 seconds later. The dialog stays open meanwhile, so the ant still counts as dead.
void Player_Brain::die_button_clicked() {
    enegy_level = 1.0f;
    health_level = 1.0f;
    if (Player_Movement* m = mover.get()) m->set_enabled(false);
    start_routine(respawn());
    transform().set_position(start_trafo);
    if (Animator_Object* a = animator.get()) a->play("idle");
    if (SceneObject* body = current_body()) body->set_active(false);
}

// Unlike die_button_clicked, this leaves the levels and the body's visibility alone.
void Player_Brain::respawn_cklciked() {
    transform().set_position(start_trafo);
    if (Player_Movement* m = mover.get()) m->set_enabled(false);
    start_routine(respawn());
}

Routine Player_Brain::respawn() {
    co_await wait(respawn_delay);
    engine().log().info("5");
    // Set again after the wait, so the ant comes back at the start point even if it was moved in
    // between.
    transform().set_position(start_trafo);
    // Closing the dialog is what ends the death: from here is_dead is false.
    show(die_diag.get(), false);
    if (Player_Movement* m = mover.get()) {
        m->is_stop = false;
        m->set_enabled(true);
    }
    if (Animator_Object* a = animator.get()) a->play("idle");
    if (SceneObject* body = current_body()) body->set_active(true);
}

// Unlike respawn, this moves the ant at once, also resets its rotation, and touches neither levels
// nor dialog. The reason goes to the log.
void Player_Brain::put_back(const char* why) {
    engine().log().info(std::string(why) + "; put back at the respawn point");
    transform().set_position(start_trafo);
    transform().set_rotation(identity_rotation);
}

// A blow stops the ant for 1.6 seconds; hitting lets it go again.
void Player_Brain::player_hited() {
    if (Animator_Object* a = animator.get()) a->play("hit");
    if (Player_Movement* m = mover.get()) m->is_stop = true;
    start_routine(hitting());
}

Routine Player_Brain::hitting() {
    co_await wait(hit_stun);
    // A blow does not end a death: the dead ant stays stopped until it respawns.
    if (Player_Movement* m = mover.get(); m && !is_dead()) m->is_stop = false;
}

void Player_Brain::fly_button_clicked() {
    if (Player_Movement* m = mover.get()) m->fly_up();
}

void Player_Brain::fly_down_clicked() {
    if (Player_Movement* m = mover.get()) m->fly_down();
}

}  // namespace fm
