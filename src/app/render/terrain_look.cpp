/*
 * Scatters trees and grass by hashing grid cells, so equal terrain data, origin and settings give
 * equal plants, and no state is kept between calls. Both scatterers work in terrain coordinates,
 * throw out spots that are too steep or too near the entrance, and add the origin for the world
 * position. The last argument of cell_hash separates the decisions: a new one needs its own
 * number, or it will follow another decision made for the same cell.
 */
#include "app/render/terrain_look.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/nest/nest_site.hpp"
#include "content/outer_ground.hpp"
#include "engine/terrain.hpp"

namespace fm::app {

namespace {

// The ground's slope at a point of the terrain's coordinates; beyond the square, that of the
// nearest edge point, which the land there carries on.
Vec3 ground_normal(const TerrainData& data, float x, float z) {
    // The normal is looked up by fractions of the square, not units: on a 200-unit square x = 50
    // becomes 0.25, while x = 250 becomes 1.25 and is clamped to 1.
    const float s = data.size_xz();
    return data.normal(std::clamp(x / s, 0.0f, 1.0f), std::clamp(z / s, 0.0f, 1.0f));
}

}  // namespace

// Takes a world position, so callers add the terrain's origin first; its height plays no part.
// Squared lengths avoid a root, and a point exactly on the radius counts as outside: offsets of 36
// and 48 give 3600, which is not below 60 squared.
bool in_entrance_clearing(const Vec3& world) {
    const float dx = world.x - (content::nest_site::entrance_x + 4.0f), dz = world.z - (content::nest_site::mouth_z + 8.0f);
    return dx * dx + dz * dz < entrance_clearing_radius * entrance_clearing_radius;
}

std::vector<Plant> scatter_trees(const TerrainData& data, const Vec3& origin, float spacing) {
    std::vector<Plant> out;
    // Whole cells that cover the margin on both sides, with `last` exclusive. At the default
    // spacing of 22 and a 200-unit terrain, -11.6 rounds down to -12 and 20.7 up to 21, so the
    // cells run from -12 to 20.
    const int first = static_cast<int>(std::floor(-plant_margin / spacing));
    const int last = static_cast<int>(std::ceil((data.size_xz() + plant_margin) / spacing));
    for (int iz = first; iz < last; ++iz)
        for (int ix = first; ix < last; ++ix) {
            // The cheapest test comes first: most cells end here before any slope or height is
            // looked up.
            if (cell_hash(ix, iz, 1) > 0.2f) continue;
            // The jitter keeps to the middle 70 % of the cell for hashes from 0 to 1, so trees in
            // neighbouring cells stay at least 0.3 of a spacing apart, 6.6 units at 22.
            const float x = (static_cast<float>(ix) + 0.15f + 0.7f * cell_hash(ix, iz, 2)) * spacing;
            const float z = (static_cast<float>(iz) + 0.15f + 0.7f * cell_hash(ix, iz, 3)) * spacing;
            // A normal with y of 0.9 means a slope of about 26 degrees; anything steeper stays
            // bare.
            if (in_entrance_clearing(origin + Vec3{x, 0.0f, z}) || ground_normal(data, x, z).y < 0.9f) continue;
            // A hash of 0.7 gives 2.1 and so kind 2. TerrainRenderer uses the kind as an index
            // into arrays of content::tree_kinds entries, so the factor must not exceed that
            // count.
            const int kind = static_cast<int>(cell_hash(ix, iz, 4) * 3.0f);
            // The root is sunk by 0.3 so that the foot does not hover where the ground falls away
            // under it.
            out.push_back({origin + Vec3{x, content::drawn_land_height(data, x, z) - 0.3f, z}, 20.0f + 25.0f * cell_hash(ix, iz, 5),
                           360.0f * cell_hash(ix, iz, 6), kind, 0.85f + 0.3f * cell_hash(ix, iz, 8)});
        }
    return out;
}

std::vector<Plant> scatter_grass(const TerrainData& data, const Vec3& origin, float x0, float z0, float x1, float z1,
                                 float per_unit2) {
    // The spacing of the spots below is the inverse root of the density: 0.16 per square unit
    // gives one every 2.5 units. The lower limit on the density avoids dividing by zero and caps
    // the spacing at 100.
    std::vector<Plant> out;
    // Tufts grow in clumps: a coarse grid of candidate spots, each kept where the clump noise is high.
    const float step = 1.0f / std::sqrt(std::max(per_unit2, 1e-4f));
    // Only whole steps count: 16 units at a step of 2.5 give 6 columns, and a square narrower than
    // one step gets no grass.
    const int nx = static_cast<int>((x1 - x0) / step), nz = static_cast<int>((z1 - z0) / step);
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            // Hashing goes by the cell's place on the whole terrain, not within this square, or
            // every square would repeat the same tufts. With x0 = 40 and a step of 2.5 the first
            // column is 16; floor keeps the numbering right for negative x0 too.
            const int gx = static_cast<int>(std::floor(x0 / step)) + ix, gz = static_cast<int>(std::floor(z0 / step)) + iz;
            const float x = x0 + (static_cast<float>(ix) + cell_hash(gx, gz, 11)) * step;
            const float z = z0 + (static_cast<float>(iz) + cell_hash(gx, gz, 12)) * step;
            // The limit itself varies from 0.35 to 0.65 by cell, so clumps thin out towards their
            // edges instead of ending in a line.
            if (value_noise(x * 0.08f, z * 0.08f) < 0.35f + 0.3f * cell_hash(gx, gz, 13)) continue;
            // Grass climbs steeper ground than trees do, up to about 32 degrees.
            if (ground_normal(data, x, z).y < 0.85f || content::entrance_bareness(origin + Vec3{x, 0.0f, z}) > 0.3f) continue;
            out.push_back({origin + Vec3{x, content::drawn_land_height(data, x, z) - 0.1f, z}, 0.9f + 1.6f * cell_hash(gx, gz, 14),
                           360.0f * cell_hash(gx, gz, 15), 0, 0.8f + 0.4f * cell_hash(gx, gz, 16)});
        }
    // A fixed shuffle keyed by position keeps any prefix spread over the square.
    for (std::size_t i = out.size(); i > 1; --i) {
        // The swap partner comes from the first i entries and depends only on i and the square's
        // corner, so the order repeats on each call.
        const auto j = static_cast<std::size_t>(cell_hash(static_cast<int>(i), static_cast<int>(x0 + z0), 17) * static_cast<float>(i));
        // The limit holds the index in range should the product round up to i itself.
        std::swap(out[i - 1], out[std::min(j, i - 1)]);
    }
    return out;
}

}  // namespace fm::app
