/*
 * Turns the requested animation name into controller parameters once per frame. update first runs
 * down a timed request, then apply compares the request, walk speed, stillness and controller
 * version with the last frame's and writes only if something differs. One-shot names also start a
 * routine that later writes the idle pose straight to the controller, without going through apply.
 * A name that matches no branch writes nothing.
 */
#include "world/animator_object.hpp"

#include <bit>
#include <initializer_list>

#include "engine/scene_object.hpp"

namespace fm {
namespace {

namespace p {
constexpr AnimatorKey idle{"idle"}, walk{"walk"}, run{"run"}, eat{"eat"}, attack{"attack"}, attack0{"attack0"},
    turnleft{"turnleft"}, turnright{"turnright"}, hit{"hit"}, die{"die"}, launch{"launch"}, speed{"Speed"};
}

void set(Animator& a, std::initializer_list<AnimatorKey> on, std::initializer_list<AnimatorKey> off) {
    for (const AnimatorKey& k : on) a.set_bool(k, true);
    for (const AnimatorKey& k : off) a.set_bool(k, false);
}

}  // namespace

void Animator_Object::awake() {
    if (!ant) ant = object().get<Animator>();
}

// Meant to be called with rising depth: the slot fetched at depth 1 has to be at hand before its
// target can be fetched at depth 2.
void Animator_Object::prefetch(int depth) const {
    if (depth == 0) {
        prefetch_memory(this, sizeof(Animator_Object));
    } else if (depth == 1) {
        prefetch_memory(&object(), sizeof(SceneObject));
        ant.prefetch_slot();
    } else {
        ant.prefetch_target(sizeof(Animator));
    }
}

void Animator_Object::play(const std::string& name, float dt) {
    animate_string = name;
    perament = true;
    time_step = dt;
}

Routine Animator_Object::idle() {
    co_await wait(0.5);
    if (Animator* a = ant.get())
        set(*a, {p::idle}, {p::turnleft, p::turnright, p::walk, p::attack, p::attack0, p::hit,
                                p::launch});
}

void Animator_Object::update(float dt) {
    if (perament) {
        // The countdown goes on if another name is requested meanwhile, and that name too becomes
        // "idle" when it ends.
        time_step -= dt;
        if (time_step <= 0.0f) {
            animate_string = "idle";
            perament = false;
        }
    }
    apply(dt);
}

void Animator_Object::apply(float /*dt*/) {
    Animator* a = ant.get();
    if (!a) return;
    const std::string& s = animate_string;
    // With forward_speed 1.0 this gives 0.7, or 1.1 when is_run is set.
    const float walk_speed = forward_speed * (is_run ? 1.1f : 0.7f);
    bool still = false;
    if (s == "idle") {
        const Vec3 here = transform().position();
        // old_Pos changes only on "idle" frames, so the first one after a walk measures the whole
        // way since the previous idle and may show walking once more. The player's bodies skip the
        // distance test.
        still = is_player || distance(here, old_Pos) <= 0.2f;
        old_Pos = here;
    }
    // Most creatures ask for the same animation frame after frame: the same writes would change
    // nothing. A request that starts the idle routine is never skipped.
    const std::uint32_t speed_bits = std::bit_cast<std::uint32_t>(walk_speed);
    if (applied_.same(a, s, speed_bits, still)) return;
    bool repeatable = true;
    auto one_shot = [&] {
        start_routine(idle());
        repeatable = false;
    };
    if (s == "idle") {
        if (still) {
            set(*a, {p::idle}, {p::walk, p::run, p::eat, p::attack, p::attack0});
        } else {
            set(*a, {p::walk}, {p::idle, p::run, p::eat, p::attack, p::attack0});
            a->set_float(p::speed, walk_speed);
        }
    } else if (s == "walk") {
        set(*a, {p::walk}, {p::idle, p::run, p::eat, p::attack, p::attack0});
        a->set_float(p::speed, walk_speed);
    } else if (s == "run") {
        set(*a, {p::run}, {p::walk, p::idle, p::eat});
    } else if (s == "left") {
        set(*a, {p::turnleft}, {p::turnright, p::walk, p::idle, p::run, p::eat});
        one_shot();
    } else if (s == "right") {
        set(*a, {p::turnright}, {p::turnleft, p::walk, p::idle, p::run, p::eat});
        one_shot();
    } else if (s == "attack") {
        set(*a, {p::attack}, {p::attack0, p::idle, p::run, p::walk});
        one_shot();
    } else if (s == "eat_walk") {
        set(*a, {p::eat, p::walk}, {p::idle, p::run});
    } else if (s == "attack0") {
        set(*a, {p::attack0}, {p::attack, p::idle, p::run, p::walk});
        one_shot();
    } else if (s == "hit") {
        set(*a, {p::hit}, {p::idle, p::run, p::walk});
        one_shot();
    } else if (s == "die") {
        set(*a, {p::die}, {p::idle, p::attack0, p::attack, p::run, p::walk});
    } else if (s == "eat") {
        set(*a, {p::eat}, {p::idle, p::walk, p::run});
    } else if (s == "lunch") {
        set(*a, {p::launch}, {p::idle});
        one_shot();
    }
    // The version is read after the writes, so a later change by others, or by the idle routine,
    // makes the next frame write again. An empty Applied has a null animator and never matches.
    applied_ = repeatable ? Applied{a, s, speed_bits, still, a->version()} : Applied{};
}

}  // namespace fm
