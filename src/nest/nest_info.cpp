/*
 * Maps world positions to grid cells and rebuilds the occupancy grid from the piece list.
 * create_nest_map must run after the list changes and before cell() is read, since cell() only
 * looks up the last rebuild.
 */
#include "nest/nest_info.hpp"

#include <cmath>

namespace fm {

Nest_Info::Nest_Info() : cahmber_array(static_cast<std::size_t>(grid_size) * grid_size, 0) {}

std::optional<glm::ivec2> Nest_Info::cell_of(const Vec3& position, float cell_x, float cell_z) {
    // The offsets place the world well inside the grid; indices below 100 never occur.
    const float u = std::abs(position.x + 141.33f) / cell_x;
    const float v = std::abs(position.z + 792.58f) / cell_z;
    // Checked before the casts, because converting a non-finite or too large float to int is
    // undefined.
    if (!std::isfinite(u) || !std::isfinite(v) || u >= grid_size || v >= grid_size) return std::nullopt;
    // With cell_x 20, x = 68.67 gives u = 10.5 and index 110. The shift can push an index past the
    // edge, hence the second check.
    const glm::ivec2 c{static_cast<int>(u) + 100, static_cast<int>(v) + 100};
    if (c.x >= grid_size || c.y >= grid_size) return std::nullopt;
    return c;
}

void Nest_Info::create_nest_map() {
    for (std::size_t i : marked_) cahmber_array[i] = 0;
    marked_.clear();
    for (const Ref<SceneObject>& piece : chmaber_list) {
        if (!piece) continue;
        const std::optional<glm::ivec2> c = cell_of(piece->transform().position(), dx, dy);
        if (!c) continue;
        const std::size_t index = static_cast<std::size_t>(c->x) * grid_size + static_cast<std::size_t>(c->y);
        cahmber_array[index] = 1;
        // Two pieces in one cell list its index twice, which only clears it twice.
        marked_.push_back(index);
    }
}

std::int32_t Nest_Info::cell(int i, int j) const {
    if (i < 0 || j < 0 || i >= grid_size || j >= grid_size) return 0;
    return cahmber_array[static_cast<std::size_t>(i) * grid_size + static_cast<std::size_t>(j)];
}

}  // namespace fm
