#pragma once
// Nest_Info: the ordered list of every nest piece and a coarse occupancy grid over the ground
// plane. The grid is derived data, rebuilt from the list whenever it is consulted, so adding,
// deleting or reloading pieces never has to keep it up to date.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Nest_Info : public Component {
public:
    static constexpr int grid_size = 700;
    // The pieces every nest scene starts with, at the head of the list; they are never saved.
    static constexpr std::size_t starting_pieces = 4;

    // Entries 0 to 3 are the starting pieces; built and reloaded pieces follow them.
    std::vector<Ref<SceneObject>> chmaber_list;
    // 1 where the reference point of at least one piece lies, else 0; first index along x.
    std::vector<std::int32_t> cahmber_array;
    float dx = 20.0f;
    float dy = 20.0f;

    Nest_Info();

    // The cell of a world position (y is ignored), or nothing beyond the grid's edge.
    static std::optional<glm::ivec2> cell_of(const Vec3& position, float cell_x, float cell_z);
    void create_nest_map();
    std::int32_t cell(int i, int j) const;

private:
    // The cells set by the last rebuild: clearing them alone leaves the same all-zero grid as
    // clearing every cell, at a fraction of the cost.
    std::vector<std::size_t> marked_;
};

}  // namespace fm
