#pragma once
// AntPose: moves an ant model's parts (built by build_ant_model) after the Animator parameters
// the rules write: a tripod walk cycle whose pace follows "Speed" (faster for "run"), stepping on
// the spot for "turnleft"/"turnright", the head down and mandibles chewing for "eat", a lunge for
// "attack", a rearing bite for "attack0", a flinch for "hit", a fall for "die" (the body tips over
// its side onto its back in half a second, the legs curl, it rocks once and lies still on the
// ground under it), spread beating wings for "launch", and a slow breathing of the abdomen at rest.
//
// It is purely visual: an ant that no window drew in the last frame is skipped, so headless runs
// and ants out of view cost one comparison.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm::content {

class AntPose : public Component {
public:
    // The controller whose parameters are read; found on the nearest ancestor when empty.
    Ref<Animator> animator;
    Ref<SceneObject> body, head, abdomen;
    std::array<Ref<SceneObject>, 6> legs;  // L1, R1, L2, R2, L3, R3
    std::array<Ref<SceneObject>, 2> mandibles;
    std::array<Ref<SceneObject>, 2> wings;
    // Drawn-frame stamps come from here.
    Ref<MeshRenderer> body_renderer;
    std::array<float, 6> leg_rest_yaw{};
    float body_height = 0.55f;
    // Steps per second at "Speed" 1.
    float stride_rate = 2.4f;
    // Ants of one colony differ in size: the first time an ant is drawn, its model takes a size
    // in this range, picked by where it stands. Looks only: its colliders keep their size.
    float size_min = 1.0f, size_max = 1.0f;
    // Something that holds the dead body (its carriers) places it: it does not settle on the ground.
    bool held = false;
    // Seconds a dying body takes to fall, and to rock and come to rest after it lands.
    static constexpr float fall_time = 0.5f;
    static constexpr float settle_time = 0.3f;

    void awake() override;
    void update(float dt) override;

    // Puts every part in its resting place.
    void rest();
    // Poses for `dt` more seconds whether or not the ant was drawn (the window's work, and tests').
    void animate(float dt);

    float walk_phase() const { return phase_; }
    // 0 standing, 1 lying on its back at the end of its fall.
    float fall() const { return std::min(fall_clock_ / fall_time, 1.0f); }
    // The lowest point of the drawn body (thorax, head and abdomen) in the model's space, whose
    // y = 0 is the ground under the feet.
    float lowest_point() const;
    // The same in the world: the height of the drawn body's lowest point.
    float lowest_height() const;

private:
    void find_animator();

    // Weights that ease towards 0 or 1 so that changes of animation blend rather than jump.
    struct Blend {
        float walk = 0, eat = 0, attack = 0, attack0 = 0, hit = 0, die = 0, launch = 0;
    };
    void take_size();
    // A hash of where the ant stands, to the centimetre, in [0, 1].
    float spot_hash() const;
    // The lowest y of the thorax, head and abdomen in the frame that `frame` takes world points to.
    float lowest_in(const Mat4& frame) const;
    // The dying body's height: standing height at the start, resting on its back at the end.
    float fallen_height(float drop);
    // A dead body lying free is drawn on the ground (or nest floor) under it, wherever its
    // physical body bounces.
    void settle_on_ground();

    float phase_ = 0.0f;
    float clock_ = 0.0f;
    bool sized_ = false;
    Blend blend_;
    float fall_clock_ = 0.0f;  // seconds into the fall
    float roll_side_ = 1.0f;   // the side it tips over: +1 or -1
    bool grounded_ = false;    // the model is moved off its rest place onto the ground
    // Once it lies still: its height on its back, and where its creature was when it was put on
    // the ground (a moved creature is put there again).
    float rested_height_ = -1.0f;
    std::uint32_t grounded_version_ = 0;
};

}  // namespace fm::content
