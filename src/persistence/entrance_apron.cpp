#include "persistence/entrance_apron.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/transform.hpp"

namespace fm {

namespace {

// The first row stands this far out from the mouth, so that no body reaches back into it.
constexpr float first_row = apron_spacing_along * 0.5f + 1.0f;
// A spot whose nearest mesh point lies further off than this (beside a wall, on top of one, over a
// drop) is passed over, and so is one the entrance has no way to (the inside of a wall).
constexpr float mesh_tolerance_across = 0.1f;
constexpr float mesh_tolerance_up = 1.0f;
// Spots tried for each one wanted before giving up on the mesh.
constexpr int tries_per_spot = 4;

}  // namespace

std::vector<Vec3> entrance_apron_spots(const Scene& scene, const Transform& entrance, int n) {
    std::vector<Vec3> spots;
    if (n <= 0) return spots;
    spots.reserve(static_cast<std::size_t>(n));
    const Vec3 mouth = entrance.position();
    Vec3 forward = entrance.forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : axis::forward;
    const Vec3 right = glm::cross(axis::up, forward);
    // Rows about as wide as the block is deep.
    const int per_row = std::max(
        1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n) * apron_spacing_along / apron_spacing_across))));

    const Terrain* terrain = Terrain::find(scene);
    const NavMeshWorld* mesh = scene.system<NavMeshWorld>();
    if (mesh && !mesh->is_ready()) mesh = nullptr;  // the agents find the mesh themselves once it stands

    for (int i = 0; i < n * tries_per_spot && static_cast<int>(spots.size()) < n; ++i) {
        const int row = i / per_row, column = i % per_row;
        // Columns alternate either side of the centre line; every other row sits half a spot over.
        const float side = static_cast<float>((column + 1) / 2) * (column % 2 == 0 ? 1.0f : -1.0f);
        const float stagger = row % 2 == 0 ? 0.0f : 0.5f;
        Vec3 at = mouth + forward * (first_row + static_cast<float>(row) * apron_spacing_along) +
                  right * ((side + stagger) * apron_spacing_across);
        at.y = terrain && terrain->contains_xz(at) ? terrain->sample_height(at) : mouth.y;
        if (!mesh) {
            spots.push_back(at);
            continue;
        }
        const std::optional<Vec3> on_mesh = mesh->sample_position(at, mesh_tolerance_up);
        if (!on_mesh) continue;
        const Vec3 d = *on_mesh - at;
        if (glm::length(Vec2{d.x, d.z}) > mesh_tolerance_across || std::abs(d.y) > mesh_tolerance_up) continue;
        if (mesh->calculate_path(mouth, *on_mesh).status != NavPathStatus::complete) continue;
        spots.push_back(*on_mesh);
    }
    spots.resize(static_cast<std::size_t>(n), mouth);
    return spots;
}

}  // namespace fm
