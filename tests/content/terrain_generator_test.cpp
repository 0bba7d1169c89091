#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "content/terrain_generator.hpp"

namespace fm::content {
namespace {

// Generating a terrain takes a while under the sanitizers: each seed is made once.
const TerrainData& terrain(std::uint64_t seed) {
    static std::map<std::uint64_t, TerrainData> made;
    auto it = made.find(seed);
    if (it == made.end()) it = made.emplace(seed, generate_terrain(seed)).first;
    return it->second;
}

TEST(TerrainGenerator, SameSeedSameHeightsOtherSeedOtherHeights) {
    TerrainData again = generate_terrain(1);
    EXPECT_EQ(again.resolution(), terrain_resolution);
    EXPECT_FLOAT_EQ(again.size_xz(), terrain_size);
    EXPECT_EQ(again.fingerprint(), terrain(1).fingerprint());
    EXPECT_NE(terrain(2).fingerprint(), terrain(1).fingerprint());
}

// A build spread over frames makes the rows in bands of uneven sizes, the last one cut at the
// grid's edge: together they are the whole terrain, every row once.
TEST(TerrainGenerator, RowsMadeInBandsAreTheWholeTerrain) {
    for (int band : {7, 200}) {
        SCOPED_TRACE(band);
        std::vector<float> heights;
        for (int first = 0; first < terrain_resolution; first += band) generate_terrain_rows(1, first, first + band, heights);
        EXPECT_EQ(TerrainData(terrain_resolution, terrain_size, std::move(heights)).fingerprint(), terrain(1).fingerprint());
    }
}

class TerrainSeeds : public testing::TestWithParam<std::uint64_t> {};

// Rolling hills that ants can walk: a real spread of heights, nearly all of it gently sloped.
TEST_P(TerrainSeeds, RollingWalkableHills) {
    const TerrainData& t = terrain(GetParam());
    float spread = t.max_height() - t.min_height();
    EXPECT_GE(spread, 30.0f);
    EXPECT_LE(spread, 40.0f);

    int n = t.resolution(), steep = 0;
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            Vec3 normal = t.normal(static_cast<float>(ix) / static_cast<float>(n - 1),
                                   static_cast<float>(iz) / static_cast<float>(n - 1));
            if (normal.y < std::cos(degrees_to_radians(30.0f))) ++steep;
        }
    EXPECT_LT(static_cast<double>(steep) / (static_cast<double>(n) * n), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TerrainSeeds, testing::Values(1u, 2u, 12345u));

}  // namespace
}  // namespace fm::content
