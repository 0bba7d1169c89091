#pragma once
// Player_Movement: moves the player's ant in the physics step. It reads the on-screen joystick
// and touchpad, or the keyboard axes while the joystick rests, turns the ant about its own up
// axis, pushes it forward and down with the character controller, lets the male and the winged
// queen fly, and tilts the ant to the surface under it so that it walks over terrain, fruit and
// the nest's walls and floors. Actions stop it through is_stop; respawning switches it off.

#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Animator_Object;
class CharacterController;
class Player_Brain;
class Terrain;

class Player_Movement : public Component {
public:
    enum AxesInputType : std::uint8_t { GetAxis = 0, BindAxes = 1, Broadcasting = 2 };

    float speed = 6.0f;
    float normal_speed = 5.5f;
    float low_energy_speed = 3.3f;
    float jumpSpeed = 8.0f;
    float gravity = 20.0f;
    Vec3 moveDirection{0.0f};
    Vec3 surfaceNormal{0.0f, 1.0f, 0.0f};
    Vec3 forwardRelativeToSurfaceNormal{0.0f};
    float angular_speed = 10.0f;
    bool is_stop = false;
    Ref<Animator_Object> animator;
    Ref<SceneObject> Wings_queen, Wings_male;
    AxesInputType axesInputType = GetAxis;
    bool binded = false;
    Ref<CharacterController> controller;
    Ref<Player_Brain> playerbrain;
    bool is_flying = false;
    bool fly_up_ok = false;
    bool fly_down_ok = false;
    Ref<Terrain> terrain;  // the ground the ant must never end up under, outside the nest
    // The player's screen: while it is hidden (the nest view, the settings) the keys, sticks and
    // touch controls are not meant for the ant, which then stands still.
    Ref<SceneObject> controls;
    // Windows over the player's screen (the question whether to leave, the colony window): while
    // one is open the keys are its own, and the ant stands still as under a hidden screen.
    std::vector<Ref<SceneObject>> covering;

    // Below this height, or this far outside the terrain, the ant has fallen out of the world.
    static constexpr float lowest_height = -100.0f;
    static constexpr float world_margin = 200.0f;

    void start() override;
    void fixed_update(float dt) override;

    void BindPlayerAxes(float x, float y);
    void GetPlayerAxes(float x, float y);
    void MoveCharacter(float vertical, float horizontal);
    void CharacterFaceRelativeToSurface();
    void fly_up();
    void fly_down();

private:
    Routine stop_flying();
    Routine stop_flying_down();
    // Puts the ant back when it fell out of the world or through the ground.
    void rescue_if_lost();
    void drive_wings(bool grounded);

    float step_dt_ = 0.02f;
    bool listening_ = true;  // the player's screen shows: the input is the ant's
};

// A stick or axis value the rules may use: finite and within -1..1; anything else reads as 0.
float usable_axis(float v);

}  // namespace fm
