// A new colony's spots on the apron in front of the entrance: on the navigation mesh, clear of
// walls and far enough apart that no two ants start inside each other.

#include <gtest/gtest.h>

#include <vector>

#include "agents/insect_fixture.hpp"
#include "persistence/entrance_apron.hpp"

namespace fm {
namespace {

// The fixture's entrance stands at (50, 5, 50) on flat ground, facing +z.
struct EntranceApron : test::InsectWorld, ::testing::Test {
    const Transform& entrance() const { return colony.nest_entrance->transform(); }

    static float closest_pair(const std::vector<Vec3>& spots) {
        float closest = 1e9f;
        for (std::size_t i = 0; i < spots.size(); ++i)
            for (std::size_t j = i + 1; j < spots.size(); ++j)
                closest = std::min(closest, glm::length(Vec2{spots[i].x - spots[j].x, spots[i].z - spots[j].z}));
        return closest;
    }
};

TEST_F(EntranceApron, SpotsLieOnTheMeshInFrontOfTheEntranceApartAndClearOfAWall) {
    // A wall 3 units high across part of the apron.
    test::add_source(scene, "Wall", test::slab(44.0f, 52.0f, 57.0f, 67.0f, 8.0f, 8.0f, 3.0f));
    build_navmesh();
    const std::vector<Vec3> spots = entrance_apron_spots(scene, entrance(), 40);
    ASSERT_EQ(spots.size(), 40u);
    const NavMeshWorld& mesh = NavMeshWorld::of(scene);
    for (const Vec3& p : spots) {
        EXPECT_GT(p.z, 52.0f) << "in front of the entrance";
        EXPECT_LT(glm::distance(p, entrance().position()), 40.0f) << "on the apron";
        EXPECT_FALSE(p.x > 43.5f && p.x < 52.5f && p.z > 56.5f && p.z < 67.5f) << p.x << " " << p.z << " in the wall";
        EXPECT_NEAR(p.y, 5.0f, 0.3f) << "on the ground, not on the wall";
        const std::optional<Vec3> on_mesh = mesh.sample_position(p, 0.5f);
        ASSERT_TRUE(on_mesh);
        EXPECT_LT(glm::distance(*on_mesh, p), 0.05f) << "on the mesh";
    }
    EXPECT_GE(closest_pair(spots), apron_spacing_across - 0.2f);
}

TEST_F(EntranceApron, WithoutAMeshTheSpotsLieOnTheTerrainAsManyAsAsked) {
    for (int n : {0, 1, 12, 100}) {
        const std::vector<Vec3> spots = entrance_apron_spots(scene, entrance(), n);
        ASSERT_EQ(spots.size(), static_cast<std::size_t>(n));
        for (const Vec3& p : spots) EXPECT_FLOAT_EQ(p.y, 5.0f);
        if (n > 1) {
            EXPECT_GE(closest_pair(spots), apron_spacing_across - 0.01f) << n;
        }
    }
}

}  // namespace
}  // namespace fm
