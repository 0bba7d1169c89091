#pragma once
// A player's thumb on the joystick, for scenario tests that drive the player's ant as a player
// does: full forward, turning towards a target; at rest without one.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input.hpp"
#include "engine/math.hpp"
#include "player/player_brain.hpp"

namespace fm::test {

struct Steering : InputSource {
    const Player_Brain* player = nullptr;
    std::optional<Vec3> target;
    void poll(InputState& state, double) override {
        if (!player || !target) {
            state.set_joystick(Vec2{0.0f});
            return;
        }
        const Transform& t = player->transform();
        const Vec3 to = *target - t.position();
        const float off = signed_angle(t.forward(), Vec3{to.x, 0.0f, to.z}, t.up());
        state.set_joystick({std::clamp(off / 20.0f, -1.0f, 1.0f), std::abs(off) < 60.0f ? 1.0f : 0.3f});
    }
};

}  // namespace fm::test
