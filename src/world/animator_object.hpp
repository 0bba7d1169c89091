#pragma once
// Animator_Object: the animation driver of every creature. Rules write the name of the wanted
// animation into `animate_string`; each frame the driver turns it into the controller's boolean
// and decimal parameters. One-shot animations fall back to idle after half a second, and a body
// that moves while asked to idle is shown walking.

#include <string>

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace fm {

class Animator_Object : public Component {
public:
    Ref<Animator> ant;                 // the controller on the same object, found when created
    std::string animate_string = "walk";
    float time_step = 0.0f;            // seconds left of a timed request
    bool perament = false;             // a timed request is running
    bool is_run = false;               // walk faster; set by the player's movement
    Vec3 old_Pos{0.0f};                // position at the previous "idle" frame
    bool is_player = false;            // one of the player's bodies
    float forward_speed = 1.0f;        // base of "Speed"

    void awake() override;
    void update(float dt) override;
    // The driver, its controller and its body's pose.
    void prefetch(int depth) const override;

    void play(const std::string& name) { animate_string = name; }
    // Plays `name` for dt seconds, then idles.
    void play(const std::string& name, float dt);

private:
    // What one frame's writes depended on. The same again, to a controller at the version this
    // driver's writes left, would write the values it holds.
    struct Applied {
        const Animator* animator = nullptr;
        std::string request;
        std::uint32_t walk_speed_bits = 0;
        bool still = false;  // an "idle" request on a body that has not moved
        std::uint32_t version = 0;
        // Compared in place, the cheap fields first: a copy of the request each frame would cost
        // about as much as the writes it spares.
        bool same(const Animator* a, const std::string& s, std::uint32_t speed_bits, bool is_still) const {
            return animator == a && version == a->version() && walk_speed_bits == speed_bits && still == is_still &&
                   request == s;
        }
    };

    // Half a second after it starts: the idle pose, one-shot parameters cleared.
    Routine idle();
    void apply(float dt);

    Applied applied_;  // its animator is null when the last frame's writes must not be skipped
};

}  // namespace fm
