#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../engine/fixture.hpp"
#include "content/outer_ground.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/terrain.hpp"

namespace fm::content {
namespace {

// Plants beyond the terrain stand on the land's mesh: at its vertices and at the middle of each of
// its triangles (where a height interpolated between the rows' samples would be off by units).
TEST(OuterGround, DrawnHeightFollowsTheLandsMesh) {
    // Hills about as steep as the game's, sampled about as finely.
    constexpr int n = 257;
    std::vector<float> h(static_cast<std::size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            h[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)] =
                130.0f + 12.0f * std::sin(static_cast<float>(x) * 0.1f) * std::cos(static_cast<float>(z) * 0.07f);
    const TerrainData data(n, 1000.0f, std::move(h));
    test::EngineFixture f;
    const Mesh& land = *build_outer_ground(f.scene, data).get<MeshFilter>()->mesh;

    auto outside = [](const Vec3& p) { return p.x < 0.0f || p.z < 0.0f || p.x > 1000.0f || p.z > 1000.0f; };
    auto near_enough = [](const Vec3& p) { return p.x > -260.0f && p.z > -260.0f && p.x < 1260.0f && p.z < 1260.0f; };
    int vertices = 0, centres = 0;
    float worst_centre = 0.0f;
    for (const Vec3& v : land.vertices) {
        if (!outside(v) || v.y < 100.0f) continue;  // skirts hang far below the ground
        ASSERT_NEAR(drawn_land_height(data, v.x, v.z), v.y, 1e-3f) << v.x << ", " << v.z;
        ++vertices;
    }
    for (std::size_t i = 0; i + 2 < land.indices.size(); i += 3) {
        const Vec3 a = land.vertices[land.indices[i]], b = land.vertices[land.indices[i + 1]],
                   c = land.vertices[land.indices[i + 2]];
        const Vec3 centre = (a + b + c) / 3.0f;
        if (std::min({a.y, b.y, c.y}) < 100.0f || !outside(centre) || !near_enough(centre)) continue;
        worst_centre = std::max(worst_centre, std::abs(drawn_land_height(data, centre.x, centre.z) - centre.y));
        ++centres;
    }
    EXPECT_GT(vertices, 1000);
    EXPECT_GT(centres, 1000);
    EXPECT_LT(worst_centre, 0.01f);
}

}  // namespace
}  // namespace fm::content
