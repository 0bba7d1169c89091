#pragma once
// How the navigation mesh is built from the scene's geometry. Every field is part of the cache
// key: change one and the cached mesh is rebuilt.
//
// The defaults suit the game's terrain (1000 x 1000 units of rolling hills, 99 % under 30 degrees)
// and its ants. Measured on it (bench/navigation_bench.cpp): under a second to build on two
// threads, over 98 % of the walkable terrain covered, in few large polygons (1,394), so full paths
// come quickly.
// A cell of 1.0 builds faster but, with a climb of 0.6, stair-steps every slope above about 19
// degrees into ledges: the mesh loses a third of the terrain or breaks into many small polygons.

namespace fm {

struct NavBuildSettings {
    float cell_size = 0.5f;    // horizontal voxel, world units
    float cell_height = 0.2f;  // vertical voxel
    int tile_cells = 64;       // a tile is 32 x 32 units: 1,024 tiles over the terrain

    // The walker the mesh is cut for. The mesh keeps ceil(radius / cell_size) cells (1 unit) away
    // from walls, so a tunnel needs more than 2 units of floor to stay passable.
    float agent_radius = 0.6f;
    float agent_height = 1.0f;  // least headroom
    float agent_climb = 0.6f;   // highest step walked up
    float max_slope_degrees = 45.0f;
    // Drops spans at the top of drops higher than the climb. Off: on stepped slopes it also drops
    // walkable ground, and erosion already keeps agents off real edges.
    bool filter_ledges = false;

    float max_edge_length = 12.0f;          // world units; longer polygon edges are split
    float max_simplification_error = 1.3f;  // cells; how far contours may stray from the voxels
    float min_region_area = 16.0f;          // square units; smaller islands are dropped
    float merge_region_area = 100.0f;       // square units; smaller regions merge into neighbours
    // The detail surface gives agents their height. It is most of a tile's build: sampling every
    // 3 units to within 0.2 made the terrain's build half as long again (1.3 s instead of 0.86 s).
    float detail_sample_distance = 4.0f;    // world units between height samples on polygons
    float detail_sample_max_error = 0.3f;   // world units the detail surface may stray from the voxels

    float tile_size() const { return static_cast<float>(tile_cells) * cell_size; }
};

}  // namespace fm
