#pragma once
// Chamber: a nest piece (a chamber or a tunnel). Once open it offers the points inside it, its
// children tagged "pos_point", to the colony as destinations; a new piece is closed by wall
// blocks and opens when the first is dug through.

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;

class Chamber : public Component {
public:
    bool is_active = false;
    Ref<AntColony> colony;
    std::vector<Ref<SceneObject>> rock;  // wall blocks, at most two, each with a DirtBlock
    Ref<SceneObject> builder;            // the build point at the piece's far end
    bool is_chamber = true;              // false for a tunnel

    void start() override;
    // Opens the piece at once (its walls burst into loose dirt), or leaves it closed.
    void initiate(bool activate);
    // Appends the piece's points to the colony's list, again on every call, and makes the piece
    // walkable.
    void set_active();
    void remove_wall(SceneObject* current_rock);
    // Joins an open piece to the navigation at its place (its tiles are rebuilt); a closed one
    // stays out of it.
    void refresh_navigation();
};

}  // namespace fm
