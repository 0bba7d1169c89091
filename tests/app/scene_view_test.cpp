#include <gtest/gtest.h>

#include <vector>

#include "../engine/fixture.hpp"
#include "app/render/terrain_look.hpp"
#include "app/scene_view.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/light.hpp"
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

TEST(SceneView, AScenePassedInStretchesKeepsTheScenesOrder) {
    // Enough objects for the pass to go over several stretches at once: what it finds must come
    // out as one pass in the scene's order would give it, the first light being the sun.
    test::EngineFixture f;
    Scene& s = f.scene;
    const auto mesh = std::make_shared<const Mesh>();
    std::vector<SceneObject*> drawn;
    std::vector<Light*> lights;
    for (int i = 0; i < 100000; ++i) {
        SceneObject& o = s.create("Part");
        if (i % 7 == 0) {
            o.add<MeshFilter>().mesh = mesh;
            o.add<MeshRenderer>();
            drawn.push_back(&o);
        }
        if (i % 20011 == 5) lights.push_back(&o.add<Light>());
        if (i == 99990) o.add<Camera>().depth = 3;
        if (i == 10) o.add<Camera>().depth = 3;
    }
    SceneView v;
    v.refresh(s);
    ASSERT_EQ(v.drawables.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(v.drawables[i].object, drawn[i]) << i;
    EXPECT_EQ(v.lights, lights);
    ASSERT_EQ(v.cameras.size(), 2u);
    EXPECT_EQ(v.main_camera()->object().name(), "Part");
    EXPECT_EQ(v.main_camera(), s.find_components<Camera>().front()) << "on a tie the first in the scene";
}

TEST(TerrainLook, TreesStandOnGentleGroundOutsideTheNestZoneAlwaysAlike) {
    constexpr int n = 129;
    std::vector<float> h(static_cast<std::size_t>(n) * n, 5.0f);
    for (int z = 0; z < n; ++z)
        for (int x = 100; x < n; ++x) h[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)] = 5.0f + static_cast<float>(x - 100) * 8.0f;  // a cliff
    const TerrainData data(n, 1000.0f, std::move(h));
    const std::vector<Plant> trees = scatter_trees(data, Vec3{0.0f});
    ASSERT_FALSE(trees.empty());
    for (const Plant& t : trees) {
        EXPECT_GT(t.position.z, 30.0f);
        EXPECT_GT(t.position.x, 15.0f);
        EXPECT_LT(t.position.x, 101.0f / (n - 1) * 1000.0f) << "no trees on the cliff";
        EXPECT_NEAR(t.position.y, 5.0f - 0.3f, 1e-3f) << "trunks sink a little into the flat ground";
    }
    const std::vector<Plant> again = scatter_trees(data, Vec3{0.0f});
    ASSERT_EQ(again.size(), trees.size());
    EXPECT_EQ(again.back().position, trees.back().position);
}

}  // namespace
}  // namespace fm::app
