#include <gtest/gtest.h>

#include "fixture.hpp"
#include "navigation_scene.hpp"

namespace fm {
namespace {

// The tunnel's link starts off: the chamber is cut off from the rest.
struct NavLinks : test::EngineFixture, ::testing::Test {
    test::NestScene nest{scene, false};
    NavMeshWorld& world = test::ready_world(scene);

    // Frames until the tile rebuilds are in, each frame starting or applying the workers' next
    // job; true when an agent read a stale path meanwhile.
    bool settle(const NavAgent* watched = nullptr) {
        bool stale = false;
        for (int i = 0; i < 100; ++i) {
            frames();
            stale = stale || (watched && watched->is_path_stale());
            if (!world.is_busy()) break;
            world.wait_for_workers();
        }
        EXPECT_FALSE(world.is_busy()) << "the rebuilds settled";
        frames();
        return stale || (watched && watched->is_path_stale());
    }
    NavPathStatus way_down() const {
        return world.calculate_path(test::NestScene::surface, test::NestScene::chamber).status;
    }
};

TEST_F(NavLinks, SwitchingTheLinkJoinsThePieceToThePathsAndTakesItOut) {
    EXPECT_EQ(way_down(), NavPathStatus::partial);
    SceneObject& ant = scene.create("Ant");
    ant.transform().set_position(test::NestScene::surface);
    auto& a = ant.add<NavAgent>();
    ASSERT_TRUE(a.set_destination(test::NestScene::chamber));
    frames();
    EXPECT_EQ(a.path_status(), NavPathStatus::partial);

    nest.tunnel_link->set_enabled(true);
    EXPECT_TRUE(world.is_busy());
    EXPECT_TRUE(settle(&a));
    EXPECT_EQ(way_down(), NavPathStatus::complete);
    EXPECT_EQ(a.path_status(), NavPathStatus::complete);  // replanned through the new piece
    EXPECT_FALSE(a.is_path_stale());
    EXPECT_GT(a.remaining_distance(), 90.0f);

    nest.tunnel_link->set_enabled(false);
    EXPECT_TRUE(settle(&a));
    EXPECT_EQ(way_down(), NavPathStatus::partial);
    EXPECT_EQ(a.path_status(), NavPathStatus::partial);
}

TEST_F(NavLinks, DestroyingAPieceTakesItOut) {
    nest.tunnel_link->set_enabled(true);
    settle();
    ASSERT_EQ(way_down(), NavPathStatus::complete);
    scene.destroy(*nest.tunnel);
    settle();
    EXPECT_EQ(way_down(), NavPathStatus::partial);
}

TEST_F(NavLinks, AnAgentWhoseGroundGoesWaitsOffTheMeshUntilItComesBack) {
    nest.tunnel_link->set_enabled(true);
    settle();
    SceneObject& ant = scene.create("Ant");
    ant.transform().set_position({32, -5, 10});  // in the tunnel, 5 units under the surface
    auto& a = ant.add<NavAgent>();
    ASSERT_TRUE(a.is_on_navmesh());

    nest.tunnel_link->set_enabled(false);
    settle();
    EXPECT_FALSE(a.is_on_navmesh());
    EXPECT_NEAR(ant.transform().position().y, -5.0f, 0.3f);  // not lifted onto the surface above

    nest.tunnel_link->set_enabled(true);
    settle();
    EXPECT_TRUE(a.is_on_navmesh());
    EXPECT_TRUE(a.set_destination(test::NestScene::chamber));
}

}  // namespace
}  // namespace fm
