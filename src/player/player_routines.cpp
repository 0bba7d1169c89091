// Player_Brain's timed routines: each action waits its time, then acts and frees the ant. What
// an action acts on is looked up again after the wait, since anything may be destroyed meanwhile.

#include <algorithm>

#include "agents/ant_queen_brain.hpp"
#include "agents/egg.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "nest/dirt_block.hpp"
#include "player/player_brain.hpp"
#include "player/player_ui.hpp"
#include "world/animator_object.hpp"
#include "world/carrying_object.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"

namespace fm {

namespace {
constexpr float bite_damage = 0.1f;
constexpr double bite_wait = 3.0, build_wait = 3.0, drop_wait = 0.5, dropped_piece_life = 3.0;
constexpr float energy_per_bite = 0.5f;
constexpr float eaten_up = 0.25f;  // a piece with this much energy or less is finished
constexpr float egg_lift = 1.0f;
}  // namespace

Routine Player_Brain::grab_empty(double i) {
    play_mandible_sound();
    co_await wait(i);
    end_action();
}

// The focus is read after the wait, so the bite lands on the insect in focus then, not on the one
// in focus when the attack began. With 0.1 for one bite in three, thirty attacks deal about 1.0.
Routine Player_Brain::attack(double i) {
    co_await wait(i);
    play_mandible_sound();
    // One bite in three hurts.
    const int bite = engine().random().range(0, 2);
    if (SceneObject* focus = focused_object.get(); focus && bite == 2)
        if (Insect_Brain* insect = focus->get<Insect_Brain>()) insect->recieve_damage(bite_damage);
    end_action();
}

Routine Player_Brain::grab(double i) {
    play_mandible_sound();
    co_await wait(i);
    end_action();
    if (SceneObject* focus = focused_object.get(); focus && !current_object_in_mandibuala) hold(*focus);
}

Routine Player_Brain::release(double i) {
    play_mandible_sound();
    co_await wait(i);
    end_action();
    drop_held();
}

Routine Player_Brain::eat(double i) {
    co_await wait(i);
    // Runs before the checks below, so that an early return still leaves the ant free to act.
    end_action();
    if (current_object_in_mandibuala) co_return;
    // The player's bites leave the source as it is.
    const SceneObject* focus = focused_object.get();
    const Food_Source* source = focus ? focus->get<Food_Source>() : nullptr;
    if (!source || !source->food_piece) co_return;
    take_copy(*source->food_piece, false);
    show(pheromon_button.get(), true);
}

// Works as eat does, but on a Carrying_Object. Its food_source_object is the piece that
// Carrying_Object::arrive hands to the Food_Source, so the food is the same before and after
// arrival.
Routine Player_Brain::eat2(double i) {
    co_await wait(i);
    end_action();
    if (current_object_in_mandibuala) co_return;
    const SceneObject* focus = focused_object.get();
    const Carrying_Object* load = focus ? focus->get<Carrying_Object>() : nullptr;
    if (!load || !load->food_source_object) co_return;
    take_copy(*load->food_source_object, false);
    show(pheromon_button.get(), true);
}

Routine Player_Brain::eat3(double i) {
    play_mandible_sound();
    co_await wait(i);
    end_action();
    is_grubing = false;
    hide_dust();
    SceneObject* built = focused_object.get();
    // A wall that went meanwhile gives no dirt.
    if (!built || !built->compare_tag("Obstacle")) co_return;
    // The colony's list loses the wall before the object goes, or it would keep an entry for a
    // destroyed one. A wall that is not in the list is destroyed all the same.
    if (AntColony* c = colony.get()) {
        auto& walls = c->nest_wall;
        if (auto it = std::find(walls.begin(), walls.end(), Ref<SceneObject>(built)); it != walls.end()) walls.erase(it);
    }
    scene().destroy(*built);
    focused_object.reset();
    if (!current_object_in_mandibuala && dirt_piece) take_copy(*dirt_piece, true);
}

Routine Player_Brain::grub(double i) {
    play_mandible_sound();
    // A build digs nothing: it starts without a focus.
    const Ref<SceneObject> block = focused_object;
    co_await wait(i);
    end_action();
    is_grubing = false;
    hide_dust();
    // The block from the start only decides whether the dig counts: if it was destroyed during the
    // wait, nothing is dug and no dirt is taken. What is dug is the focus of this moment.
    const bool block_gone = block.is_dead();
    if (!current_object_in_mandibuala && !block_gone) {
        if (SceneObject* focus = focused_object.get())
            if (DirtBlock* dirt = focus->get<DirtBlock>()) {
                dirt->grub(colony.get());
                if (AntColony* c = colony.get()) c->current_dirt_block = dirt;
            }
        if (dirt_piece) take_copy(*dirt_piece, true);
    }
    if (ui::Text* progress = txt_build_progress.get()) show(&progress->object(), false);
    show(grubing_help_button.get(), false);
}

Routine Player_Brain::consume_food() {
    play_mandible_sound();
    co_await wait(bite_wait);
    end_action();
    SceneObject* held = current_object_in_mandibuala.get();
    Grabable_Object* g = held ? held->get<Grabable_Object>() : nullptr;
    if (g && g->is_edible()) {
        // Halved first, so that the eaten_up test below sees what is left after this bite: 1.0
        // goes to 0.5, then to 0.25, and the second bite finishes the piece.
        g->enegy_amount *= 0.5f;
        // Each bite gives the same, whatever the piece still holds.
        SceneObject* target = feed_object.get();
        // With no feed_object the player itself eats: 0.7 energy becomes 1.0, not 1.2, and one
        // bite restores full health.
        if (!target) {
            enegy_level = std::min(enegy_level + energy_per_bite, 1.0f);
            health_level = 1.0f;
        } else if (Larva_Brain* larva = target->get<Larva_Brain>()) {
            engine().log().info("feed");
            larva->food += 1.0f;
        } else if (Ant_Queen_Brain* queen = target->get<Ant_Queen_Brain>()) {
            queen->enegy_level = std::min(queen->enegy_level + energy_per_bite, 1.0f);
        }
        held->transform().set_local_scale(held->transform().local_scale() * 0.5f);
        if (g->enegy_amount <= eaten_up) {
            if (Animator_Object* driver = animator.get()) driver->play("attack");
            if (AntColony* c = colony.get()) c->remove_food_from_colony(held);
            // Both waits start now: release drops the piece after 0.5 seconds and destroyer
            // removes it after 3.0, so it lies there for about 2.5 seconds. Keep drop_wait the
            // shorter, or the piece would vanish while still held.
            start_routine(release(drop_wait));
            start_routine(destroyer(held));
        }
        show_object(*held);
    }
    // Reached also when the piece was gone or not edible, so the button is not left disabled.
    if (ui::Button* b = consume_button.get()) b->interactable = true;
}

// Taking obj by value keeps the reference inside the routine across the wait; the lookup
// afterwards skips a piece that was destroyed meanwhile.
Routine Player_Brain::destroyer(Ref<SceneObject> obj) {
    co_await wait(dropped_piece_life);
    if (SceneObject* o = obj.get()) scene().destroy(*o);
}

Routine Player_Brain::build_wall() {
    co_await wait(build_wait);
    end_action();
    SceneObject* held = current_object_in_mandibuala.get();
    const SceneObject* mouth = mandibula_trans.get();
    if (held && mouth && wall) {
        // Upright, facing the way the ant faces.
        Vec3 facing = transform().forward();
        // An ant that faces straight up or down has nothing left after flattening, and a zero
        // vector cannot be normalized, hence the identity rotation.
        facing.y = 0.0f;
        const Quat rotation = is_zero(facing) ? identity_rotation : look_rotation(normalized(facing));
        SceneObject& built = scene().instantiate(*wall, mouth->transform().position(), rotation);
        built.set_active(true);
        if (AntColony* c = colony.get()) c->nest_wall.emplace_back(&built);
        if (Animator_Object* driver = animator.get()) driver->play("attack");
        scene().destroy(*held);
        // Cleared before drop_held, so that it finds empty mandibles instead of the piece
        // destroyed just above.
        current_object_in_mandibuala.reset();
        drop_held();
    }
    if (ui::Button* b = consume_button.get()) b->interactable = true;
}

Routine Player_Brain::lay_egg(double i) {
    co_await wait(i);
    end_action();
    // Cleared before the checks, so a missing egg template or queen body does not leave the ant
    // marked as laying.
    laying_egg_ = false;
    const Animator_Object* queen_body = animator_queen.get();
    if (!egg || !queen_body) co_return;
    const Vec3 at = queen_body->transform().position() + Vec3{0.0f, egg_lift, 0.0f};
    SceneObject& laid = scene().instantiate(*egg, at, egg->transform().rotation());
    // Laid eggs develop as the colony queen's do.
    if (Egg* e = laid.get<Egg>()) e->is_template = false;
    laid.set_active(true);
}

}  // namespace fm
