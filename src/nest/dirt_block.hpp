#pragma once
// DirtBlock: a wall block of earth closing a new nest piece. Each dig step pushes it a tenth of
// its travel along its dig direction and throws out loose dirt; dug through, its piece removes it.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;

class DirtBlock : public Component {
public:
    Vec3 gub_direction{0.0f, 0.0f, -1.0f};
    std::int32_t grub_dir = 0;  // 0 the piece's backward, 1 its right, 2 its left
    float start_pos = 0.0f;
    Vec3 start_vector{0.0f};
    Ref<SceneObject> end_pos;
    Ref<SceneObject> dirt_pice;  // template of the loose dirt
    bool percentage_measure = false;
    Ref<AntColony> colony1;

    void start() override;
    void set_grub_direction(const Transform& chamber_trafo);
    // Takes the current position as the start of the travel.
    void take_start_projection();
    // Progress in whole percent, ties to even.
    float get_build_process() const;
    // A dig step by an ant.
    void grub();
    // A dig step by the player's ant: the colony then lists this block's dirt.
    void grub(AntColony* colony);
    void generate_dirt_blocks(int n);
    // Restores a saved start after the rebuilt piece has settled.
    Routine get_start_pos(Vec3 pos);

private:
    float end_value() const;
    float fraction() const;
    // Moves the block one step and removes it when it is through.
    void dig_step();
    // The point, lowered to just above the nest floor beneath it.
    Vec3 near_the_floor(Vec3 p);

    bool projected_ = false;
};

}  // namespace fm
