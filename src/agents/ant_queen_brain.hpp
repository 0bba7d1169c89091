#pragma once
// Ant_Queen_Brain: the record of the colony's queen and of princesses. She runs the ordinary
// state machine and needs step; her set-up differs in that she is never moved onto the mesh.

#include "agents/ant_brain.hpp"

namespace fm {

class Ant_Queen_Brain : public Ant_Brain {
public:
    Ref<SceneObject> wing;
    bool is_winged = true;

    const char* class_name() const override { return "Ant_Queen_Brain"; }
    void start() override;

    void remove_wings();
    // The player placed her in the nest view: she walks there.
    void call_for_new_queen_pos(const Vec3& pos);
};

}  // namespace fm
