#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../engine/fixture.hpp"
#include "app/render/terrain_look.hpp"
#include "app/scene_view.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"

namespace fm::app {
namespace {

TEST(SceneView, FindsWhatTheWindowDrawsInOnePass) {
    test::EngineFixture f;
    Scene& s = f.scene;
    Camera& far = s.create("Far").add<Camera>();
    far.depth = 5;
    Camera& near = s.create("Near").add<Camera>();
    near.depth = -1;
    Camera& off = s.create("Off").add<Camera>();
    off.depth = 9;
    off.set_enabled(false);
    SceneObject& hidden = s.create("Hidden");
    hidden.add<Camera>().depth = 10;
    hidden.set_active(false);

    SceneObject& root_canvas = s.create("UI");
    root_canvas.add<ui::Canvas>().sort_order = 2;
    s.create("Inner", &root_canvas).add<ui::Canvas>();  // drawn with its parent's tree
    s.create("Back").add<ui::Canvas>().sort_order = -3;

    SceneObject& ant = s.create("Ant");
    ant.set_layer(layers::ants);
    SceneObject& leg = s.create("Leg", &ant);
    leg.set_layer(layers::ants);
    leg.add<MeshFilter>().mesh = std::make_shared<const Mesh>();
    leg.add<MeshRenderer>();
    SceneObject& bare = s.create("NoMesh");
    bare.add<MeshFilter>();
    bare.add<MeshRenderer>();

    SceneView v;
    v.refresh(s);
    EXPECT_EQ(v.cameras, (std::vector<Camera*>{&near, &far}));
    EXPECT_EQ(v.main_camera(), &far);
    ASSERT_EQ(v.canvases.size(), 2u);
    EXPECT_EQ(v.canvases[0]->object().name(), "Back");
    EXPECT_EQ(v.canvases[1]->object().name(), "UI");
    ASSERT_EQ(v.drawables.size(), 1u);
    EXPECT_EQ(v.drawables[0].object, &leg);
}

// A flat terrain of 1000 units at height 5 with a cliff rising east of x = 781.
TerrainData flat_with_a_cliff() {
    constexpr int n = 129;
    std::vector<float> h(static_cast<std::size_t>(n) * n, 5.0f);
    for (int z = 0; z < n; ++z)
        for (int x = 100; x < n; ++x) h[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)] = 5.0f + static_cast<float>(x - 100) * 8.0f;
    return TerrainData(n, 1000.0f, std::move(h));
}

TEST(TerrainLook, TreesStandOnGentleGroundOnAndAroundTheTerrainAndClearOfTheEntranceAlwaysAlike) {
    const TerrainData data = flat_with_a_cliff();
    const std::vector<Plant> trees = scatter_trees(data, Vec3{0.0f});
    ASSERT_FALSE(trees.empty());
    int beyond_south = 0, beyond_west = 0, beyond_north = 0, by_the_south_edge = 0;
    for (const Plant& t : trees) {
        EXPECT_FALSE(in_entrance_clearing(t.position)) << "a tree in the entrance's clearing";
        EXPECT_LT(t.position.x, 101.0f / 128.0f * 1000.0f) << "no trees on the cliff, nor on the land that carries it on";
        // Far out the land's mesh bends up towards the cliff's edge, and over the nest's tunnel it
        // lies at the level of the entrance.
        const bool on_flat_land = t.position.x < 740.0f && !(t.position.z < 0.0f && std::abs(t.position.x - 481.0f) < 12.0f);
        if (on_flat_land) {
            EXPECT_NEAR(t.position.y, 5.0f - 0.3f, 1e-3f) << "trunks sink a little into the flat ground";
        }
        beyond_south += t.position.z < 0.0f;
        beyond_west += t.position.x < 0.0f;
        beyond_north += t.position.z > 1000.0f;
        by_the_south_edge += t.position.z > 0.0f && t.position.z < 30.0f;
    }
    // The land beyond the edges and the strip along the edge by the nest grow trees like the rest.
    EXPECT_GT(beyond_south, 10);
    EXPECT_GT(beyond_west, 10);
    EXPECT_GT(beyond_north, 10);
    EXPECT_GT(by_the_south_edge, 3);
    const std::vector<Plant> again = scatter_trees(data, Vec3{0.0f});
    ASSERT_EQ(again.size(), trees.size());
    EXPECT_EQ(again.back().position, trees.back().position);
}

TEST(TerrainLook, GrassCoversTheLandBeyondTheEdgesAsThickAsTheTerrain) {
    const TerrainData data = flat_with_a_cliff();
    struct Square {
        const char* where;
        float x0, z0;
    };
    // 128-unit squares (the grass's clumps average out over them) inside and beyond each flat edge.
    const Square squares[] = {{"inside", 300.0f, 300.0f},       {"beyond the south edge", 200.0f, -200.0f},
                              {"beyond the west edge", -200.0f, 400.0f}, {"beyond the north edge", 200.0f, 1050.0f},
                              {"across the south edge", 600.0f, -64.0f}, {"beyond a corner", -180.0f, -180.0f}};
    const std::size_t inside = scatter_grass(data, Vec3{0.0f}, 300.0f, 300.0f, 428.0f, 428.0f, 0.16f).size();
    ASSERT_GT(inside, 500u);
    for (const Square& q : squares) {
        const std::vector<Plant> tufts = scatter_grass(data, Vec3{0.0f}, q.x0, q.z0, q.x0 + 128.0f, q.z0 + 128.0f, 0.16f);
        EXPECT_GT(tufts.size(), inside / 2) << q.where;
        EXPECT_LT(tufts.size(), inside * 2) << q.where;
        for (const Plant& p : tufts) {
            ASSERT_GE(p.position.x, q.x0) << q.where;
            ASSERT_LT(p.position.z, q.z0 + 128.0f) << q.where;
            ASSERT_NEAR(p.position.y, 5.0f - 0.1f, 1e-3f) << q.where << ": tufts stand on the ground";
        }
    }
}

}  // namespace
}  // namespace fm::app
