#pragma once
// CameraCollsion: keeps a camera that hangs off a pivot in front of whatever stands between the
// pivot and the camera's resting place, so that walls and earth never hide the player's ant. The
// mouse wheel moves the resting place nearer or farther; zoomed out beyond where it was set up,
// the camera's far clip grows by as much, so that it still sees as far past the ant.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

class CameraCollsion : public Component {
public:
    float minDistance = 1.0f;
    float maxDistance = 4.0f;
    float smooth = 10.0f;
    Vec3 dollyDir{0.0f};  // the camera's direction from the pivot, set when created
    float distance = 0.0f;  // the distance the camera is settling to
    // The wheel zooms maxDistance out up to this; 0 leaves it as set.
    float farthest = 0.0f;

    void awake() override;
    void late_update(float dt) override;
    // The ant moves in the physics step, after the frame's late updates: a camera built after
    // the ant's movement checks again after each move, so that no drawn frame has it in a wall.
    void fixed_update(float dt) override;

    // Where the camera settles for a hit at `hit_distance` from the pivot (or none).
    float settle_distance(const float* hit_distance) const;

private:
    // Finds the distance to settle to and moves the camera: in at once, out by `ease` of the way.
    void follow(float ease);
    // Keeps the camera's far clip the one set from outside plus how far the camera has zoomed out.
    void reach_past_the_ant();

    float set_up_distance_ = 0.0f;
    float far_clip_added_ = 0.0f;
    float far_clip_written_ = -1.0f;  // what this wrote last: anything else was set from outside
};

}  // namespace fm
