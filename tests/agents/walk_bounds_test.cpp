// Random walks never lead off the terrain, whatever the exploration area or walking rectangle
// says and wherever the walker already stands.

#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"

namespace fm {
namespace {

// The fixture's ground is 100 x 100 units from the origin; targets keep at least this far in.
constexpr float margin = 20.0f;

struct WalkBounds : test::InsectWorld, ::testing::Test {
    void expect_on_ground(AntCore& core, const char* what) {
        for (int i = 0; i < 200; ++i) {
            const Vec3 t = core.selct_random_dest();
            ASSERT_GE(t.x, margin) << what;
            ASSERT_LE(t.x, 100.0f - margin) << what;
            ASSERT_GE(t.z, margin) << what;
            ASSERT_LE(t.z, 100.0f - margin) << what;
            ASSERT_FLOAT_EQ(t.y, 5.0f) << what << ": the target lies on the ground";
        }
    }
};

struct Case {
    const char* what;
    Vec3 at, forward;
    Vec2 area_x, area_z;  // the colony's exploration area, or the insect's rectangle
};

// The entrance, and each insect's start point, is at (50, 50).
constexpr Case cases[] = {
    {"at the far x edge, walking out", {97, 5, 60}, {1, 0, 0}, {-50, 50}, {25, 50}},
    {"at the far z edge, walking out", {60, 5, 98}, {0, 0, 1}, {-50, 50}, {25, 50}},
    {"in the far corner, walking out", {99, 5, 99}, {1, 0, 1}, {-50, 50}, {25, 50}},
    {"already off the terrain", {140, 5, 60}, {1, 0, 0}, {-50, 50}, {25, 50}},
    {"at the near x edge, walking out", {2, 5, 60}, {-1, 0, 0}, {-50, 50}, {25, 50}},
    {"behind the entrance with an area larger than the terrain", {50, 5, 5}, {0, 0, -1}, {-200, 200}, {0, 300}},
    {"on an area that starts beyond the terrain", {50, 5, 5}, {0, 0, -1}, {20, 960}, {25, 960}},
};

TEST_F(WalkBounds, AScoutsTargetsStayOnTheTerrain) {
    Ant_Brain& ant = make_ant({50, 5, 50}, CASTE_SCOUT, false);
    frames(1);
    for (const Case& c : cases) {
        colony.terrain_area_x = c.area_x;
        colony.terrain_area_z = c.area_z;
        ant.update_limits();
        ant.transform().set_position(c.at);
        ant.transform().set_forward(glm::normalize(c.forward));
        expect_on_ground(*ant.ant_core, c.what);
    }
}

TEST_F(WalkBounds, AnInsectsTargetsStayOnTheTerrainWhereItsRectangleReachesOver) {
    Insect_Brain& insect = make_insect({50, 5, 50}, false);
    frames(1);
    for (const Case& c : cases) {
        insect.x_walk_range = c.area_x;
        insect.z_walk_range = c.area_z;
        insect.insect_core()->update_area_boundary_params();
        insect.transform().set_position(c.at);
        insect.transform().set_forward(glm::normalize(c.forward));
        expect_on_ground(*insect.insect_core(), c.what);
    }
}

TEST_F(WalkBounds, AScoutInTheNestWalksUpItsTunnelNotThroughTheEarth) {
    // A ramp down from the ground (at height 5) into a chamber 10 units under it.
    test::add_source(scene, "Ramp", test::slab(46.0f, 54.0f, 30.0f, 45.0f, 5.0f, -5.0f)).get<NavSource>()->opens_terrain = true;
    test::add_source(scene, "Chamber", test::slab(42.0f, 58.0f, 45.0f, 60.0f, -5.0f, -5.0f));
    build_navmesh();
    Ant_Brain& ant = make_ant({50, -5, 56});
    ant.object().add<NavAgent>();
    float y = -5.0f;
    bool surfaced = false;
    for (int f = 0; f < 60 * 60 && !surfaced; ++f) {
        frames(1);
        const float now = ant.transform().position().y;
        ASSERT_LT(std::abs(now - y), 0.6f) << "frame " << f << ": up through the earth";
        y = now;
        surfaced = y > 4.9f;
    }
    EXPECT_TRUE(surfaced) << "it comes up the ramp";
}

}  // namespace
}  // namespace fm
