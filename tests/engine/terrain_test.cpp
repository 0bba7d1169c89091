#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/terrain.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

// 3 x 3 samples over 10 units: a ramp rising 1 unit per unit of x.
std::shared_ptr<TerrainData> ramp() {
    return std::make_shared<TerrainData>(3, 10.0f, std::vector<float>{0, 5, 10, 0, 5, 10, 0, 5, 10});
}

TEST(Terrain, BilinearHeightNormalAndPlacement) {
    test::EngineFixture f;
    auto& o = f.scene.create("Terrain");
    o.transform().set_position({100, 2, 200});
    auto& t = o.add<Terrain>();
    t.data = ramp();
    EXPECT_FLOAT_EQ(t.sample_height({102.5f, 0, 201}), 2 + 2.5f);
    EXPECT_FLOAT_EQ(t.sample_height({50, 0, 200}), 2.0f);  // clamped to the edge
    EXPECT_FLOAT_EQ(t.sample_height({500, 0, 200}), 12.0f);
    Vec3 n = t.interpolated_normal(0.5f, 0.5f);
    EXPECT_NEAR(n.x, -0.7071f, 1e-3f);  // a 45 degree slope rising towards +x
    EXPECT_NEAR(n.y, 0.7071f, 1e-3f);
    EXPECT_NEAR(n.z, 0.0f, 1e-5f);
    EXPECT_TRUE(t.contains_xz({105, 0, 205}));
    EXPECT_FALSE(t.contains_xz({99, 0, 205}));
    EXPECT_EQ(Terrain::find(f.scene), &t);
}

TEST(Terrain, NonFinitePointsReadAnEdgeSample) {
    const auto t = ramp();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> points[] = {{nan, 5}, {5, nan}, {inf, -inf}, {-inf, inf}, {1e30f, -1e30f}};
    for (const auto& [x, z] : points) {
        SCOPED_TRACE(testing::Message() << x << ", " << z);
        EXPECT_TRUE(std::isfinite(t->height(x, z)));
        const Vec3 n = t->normal(x / t->size_xz(), z / t->size_xz());
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }
    EXPECT_FLOAT_EQ(t->height(nan, 5), 0.0f) << "NaN reads the first row";
    EXPECT_FLOAT_EQ(t->height(inf, 5), 10.0f);
}

// A walker's cell memo must give the bits a lookup without one gives, and must follow the walker
// into the next cell, onto the edges and onto other terrain.
TEST(Terrain, CellMemoGivesTheHeightOfEveryPoint) {
    const TerrainData bumpy(4, 3.0f, {0, 1, 4, 9, 2, 3, 5, 7, 6, 1, 0, 8, 3, 3, 2, 1});
    const TerrainData other(4, 3.0f, std::vector<float>(16, 100.0f));
    struct Step {
        const TerrainData* data;
        float x, z;
    };
    const Step walk[] = {
        {&bumpy, 0.2f, 0.3f}, {&bumpy, 0.7f, 0.3f}, {&bumpy, 1.1f, 0.3f},  // within a cell, then into the next
        {&bumpy, 1.1f, 1.9f}, {&bumpy, 2.99f, 2.99f}, {&bumpy, 3.0f, 3.0f},  // the last cell and the far edge
        {&bumpy, 9.0f, -4.0f}, {&bumpy, 0.0f, 0.0f},                          // clamped, then the first sample
        {&other, 0.1f, 0.1f}, {&bumpy, 0.1f, 0.1f},                           // the same cell of other terrain
    };
    TerrainData::Cell memo;
    for (const Step& s : walk) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.z << (s.data == &other ? " (other)" : ""));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.data->height(s.x, s.z, memo)),
                  std::bit_cast<std::uint32_t>(s.data->height(s.x, s.z)));
    }
}

TEST(Terrain, RejectsMismatchedDataAndFingerprintsHeights) {
    EXPECT_THROW(TerrainData(3, 10.0f, std::vector<float>(8)), std::invalid_argument);
    EXPECT_THROW(TerrainData(1, 10.0f, std::vector<float>(1)), std::invalid_argument);
    auto a = ramp();
    TerrainData b(3, 10.0f, {0, 5, 10, 0, 5, 10, 0, 5, 10.5f});
    EXPECT_EQ(a->fingerprint(), ramp()->fingerprint());
    EXPECT_NE(a->fingerprint(), b.fingerprint());
}

}  // namespace
}  // namespace fm
