/*
 * Checks which objects SceneView::refresh gathers from a scene for drawing, and where the
 * terrain's trees and grass are placed. The SceneView tests build small object trees with empty
 * meshes, refresh a view and compare its lists. Called with the scene alone, refresh leaves out
 * only what is switched off or has nothing to draw; given the screen's size as well, it also drops
 * bounded trees outside every camera's view and reduces distant ones to a single part. The terrain
 * tests share one height map, flat but for a cliff in the east.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../engine/fixture.hpp"
#include "app/render/terrain_look.hpp"
#include "app/scene_view.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/light.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/output_settings.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/view_bound.hpp"

namespace fm::app {
namespace {

// Cameras come out by rising depth and the main one is the deepest: -1, then 5. Off at 9 and
// Hidden at 10 would each take that place if disabled cameras or inactive objects were counted.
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
    // An empty mesh is enough to be listed, because the test is whether the filter has a mesh at
    // all. NoMesh below has both components but no mesh, and gives no drawable.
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
        // Every seventh object is drawn, which makes 14286 of them spread over the whole scene.
        if (i % 7 == 0) {
            o.add<MeshFilter>().mesh = mesh;
            o.add<MeshRenderer>();
            drawn.push_back(&o);
        }
        // This gives five lights, at 5, 20016, 40027, 60038 and 80049, far enough apart to show
        // whether results from separate stretches are joined in order.
        if (i % 20011 == 5) lights.push_back(&o.add<Light>());
        // Both cameras have depth 3 and sit near opposite ends of the scene, so the main camera
        // must be the one at i = 10, whichever stretch finishes first.
        if (i == 99990) o.add<Camera>().depth = 3;
        if (i == 10) o.add<Camera>().depth = 3;
    }
    SceneView v;
    v.refresh(s);
    ASSERT_EQ(v.drawables.size(), drawn.size());
    // ASSERT stops at the first object out of place; EXPECT could report thousands of mismatches
    // after one shift.
    for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(v.drawables[i].object, drawn[i]) << i;
    EXPECT_EQ(v.lights, lights);
    ASSERT_EQ(v.cameras.size(), 2u);
    EXPECT_EQ(v.main_camera()->object().name(), "Part");
    EXPECT_EQ(v.main_camera(), s.find_components<Camera>().front()) << "on a tie the first in the scene";
}

TEST(SceneView, GivenTheScreenItSkipsTheBoundedTreesNoCameraSees) {
    // A camera at the origin looking along +z over a 200 x 100 screen (60 degrees high, so about
    // 98 wide), and bodies of a part and a sub-part each under a bound of radius 1.
    test::EngineFixture f;
    Scene& s = f.scene;
    Camera& eye = s.create("Eye").add<Camera>();
    eye.far_clip = 100.0f;
    const auto mesh = std::make_shared<const Mesh>();
    // The meshes sit one and two levels below the bound, so skipping a body has to drop its whole
    // subtree. The scale is set on the root and widens the bound with it: radius 1 at scale 3
    // reaches 3 units.
    auto body = [&](const char* name, Vec3 at, float scale = 1.0f, int layer = layers::ants) {
        SceneObject& root = s.create(name);
        root.set_layer(layer);
        root.transform().set_position(at);
        root.transform().set_local_scale(Vec3{scale});
        root.add<ViewBound>().radius = 1.0f;
        SceneObject& part = s.create("Part", &root);
        part.set_layer(layer);
        SceneObject& tip = s.create("Tip", &part);
        tip.set_layer(layer);
        for (SceneObject* o : {&part, &tip}) {
            o->add<MeshFilter>().mesh = mesh;
            o->add<MeshRenderer>();
        }
        return &root;
    };
    struct Case {
        const char* what;
        Vec3 at;
        float scale;
        bool seen;
    };
    // A body is seen when its sphere reaches into the view. With the far clip at 100, a centre at
    // 102 leaves the sphere starting at 101, while one at 100.5 starts at 99.5. Measured square to
    // the right edge, x = 12 lies about 0.3 outside and x = 14 about 1.6, so radius 1 reaches in
    // from the first only and radius 3 from the second too. At y = 8 the centre is about 1.9 above
    // the top edge.
    const std::vector<Case> cases{
        {"ahead", {0.0f, 0.0f, 10.0f}, 1.0f, true},
        {"behind", {0.0f, 0.0f, -10.0f}, 1.0f, false},
        {"past the far clip", {0.0f, 0.0f, 102.0f}, 1.0f, false},
        {"straddling the far clip", {0.0f, 0.0f, 100.5f}, 1.0f, true},
        // The right edge runs at about 49 degrees: x = 11.5 at z = 10.
        {"its centre just right of the view, its sphere in it", {12.0f, 0.0f, 10.0f}, 1.0f, true},
        {"wholly right of the view", {14.0f, 0.0f, 10.0f}, 1.0f, false},
        {"as far right, three times larger", {14.0f, 0.0f, 10.0f}, 3.0f, true},
        {"above the view", {0.0f, 8.0f, 10.0f}, 1.0f, false},
    };
    std::vector<SceneObject*> roots;
    // roots keeps the order of cases, and the checks below pair the two by index.
    for (const Case& c : cases) roots.push_back(body(c.what, c.at, c.scale));
    SceneObject* other_layer = body("on a layer the camera does not draw", {0.0f, 0.0f, 10.0f}, 1.0f, layers::pheromones);
    eye.culling_mask = layers::all & ~layers::bit(layers::pheromones);
    SceneObject& hidden = *body("switched off", {0.0f, 0.0f, 10.0f});
    hidden.set_active(false);
    // Unbounded objects are never skipped, wherever they are.
    SceneObject& loose = s.create("Loose");
    loose.transform().set_position({0.0f, 0.0f, -50.0f});
    loose.add<MeshFilter>().mesh = mesh;
    loose.add<MeshRenderer>();

    auto parts_found = [](const SceneView& v, const SceneObject* root) {
        // Tip is a grandchild of the root, so a count of 2 relies on is_child_of accepting deeper
        // descendants.
        return std::count_if(v.drawables.begin(), v.drawables.end(),
                             [&](const Drawable& d) { return d.object->transform().is_child_of(root->transform()); });
    };
    SceneView v;
    v.refresh(s, Vec2{200.0f, 100.0f});
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(parts_found(v, roots[i]), cases[i].seen ? 2 : 0) << cases[i].what;
    EXPECT_EQ(parts_found(v, other_layer), 0);
    EXPECT_EQ(parts_found(v, &hidden), 0);
    EXPECT_EQ(std::count_if(v.drawables.begin(), v.drawables.end(), [&](const Drawable& d) { return d.object == &loose; }), 1);

    // A second camera, which draws every layer, looking back: it sees what lies behind the first.
    Camera& back = s.create("Back").add<Camera>();
    back.object().transform().set_rotation(angle_axis(180.0f, axis::up));
    // Refreshing the same view again must replace its lists: if it added to them, the bodies seen
    // both times would count 4.
    v.refresh(s, Vec2{200.0f, 100.0f});
    EXPECT_EQ(parts_found(v, roots[1]), 2) << "behind the first camera, ahead of the second";
    EXPECT_EQ(parts_found(v, roots[0]), 2) << "ahead of the first";
    EXPECT_EQ(parts_found(v, roots[2]), 0) << "ahead of the first past its far clip, behind the second";
    // Layer and view have to hold for the same camera. Joining all the masks and all the views
    // before testing would list this body by mistake.
    EXPECT_EQ(parts_found(v, other_layer), 0) << "seen by a camera that does not draw it, drawn by one that does not see it";

    // Without the screen nothing is skipped but what is switched off.
    v.refresh(s);
    // With no screen size there is no view to test against, so even the bodies behind or past the
    // far clip are listed.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(parts_found(v, roots[i]), 2) << cases[i].what;
    EXPECT_EQ(parts_found(v, &hidden), 0);
}


TEST(SceneView, PastItsDetailDistanceABoundedBodyListsItsFarPartAlone) {
    // A camera at the origin looking along +z; a body under a bound of radius 1 whose parts but
    // the thorax drop out 20 units away (10 at the lowest quality, whose detail scale is 0.5),
    // counted from the sphere's nearest point.
    struct Case {
        // The defaults describe a body of normal size at the lowest quality with one camera, so a
        // case names just what differs. Designated initializers must follow the order of these
        // members.
        const char* what;
        float z;
        float scale = 1.0f;
        int quality = OutputSettings::lowest_quality;
        bool second_camera_near = false;
        bool thorax_off = false;
        int parts;
    };
    // At the lowest quality the limit is 20 * 0.5 = 10. A centre at 10.5 puts the sphere's nearest
    // point at 9.5, so both parts stay; at 12 it is 11 and only the thorax is left. In the case
    // with two cameras the body is 39 from the first but 5 from the second, and the nearer one
    // decides.
    const std::vector<Case> cases{
        {.what = "near", .z = 5.0f, .parts = 2},
        {.what = "its centre past the distance, its sphere not", .z = 10.5f, .parts = 2},
        {.what = "wholly past it", .z = 12.0f, .parts = 1},
        {.what = "as far, at the highest quality", .z = 12.0f, .quality = OutputSettings::highest_quality, .parts = 2},
        {.what = "as far, drawn twice as large", .z = 12.0f, .scale = 2.0f, .parts = 2},
        {.what = "far from one camera, near another", .z = 40.0f, .second_camera_near = true, .parts = 2},
        {.what = "far, its thorax switched off", .z = 40.0f, .thorax_off = true, .parts = 0},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps its cameras, bodies and quality level out of the next
        // one.
        test::EngineFixture f;
        Scene& s = f.scene;
        f.engine.output().set_quality_level(c.quality);
        s.create("Eye").add<Camera>().far_clip = 100.0f;
        if (c.second_camera_near) s.create("Near eye").add<Camera>().object().transform().set_position({0.0f, 0.0f, c.z - 6.0f});
        const auto mesh = std::make_shared<const Mesh>();
        SceneObject& root = s.create("Body");
        root.transform().set_position({0.0f, 0.0f, c.z});
        root.transform().set_local_scale(Vec3{c.scale});
        ViewBound& bound = root.add<ViewBound>();
        bound.radius = 1.0f;
        bound.detail_distance = 20.0f;
        SceneObject& thorax = s.create("Thorax", &root);
        SceneObject& leg = s.create("Leg", &thorax);
        for (SceneObject* o : {&thorax, &leg}) {
            o->add<MeshFilter>().mesh = mesh;
            o->add<MeshRenderer>();
        }
        // far_part names one renderer, not a subtree: the leg hangs below the thorax and still
        // drops out at a distance.
        bound.far_part = thorax.get<MeshRenderer>();
        // Switching the thorax off also switches off the leg below it. The far part must not be
        // listed merely because the bound names it, hence 0 parts.
        thorax.set_active(!c.thorax_off);
        SceneView v;
        v.refresh(s, Vec2{200.0f, 100.0f});
        EXPECT_EQ(static_cast<int>(v.drawables.size()), c.parts) << c.what;
        if (c.parts == 1) {
            EXPECT_EQ(v.drawables[0].object, &thorax) << c.what;
        }
    }
}

// A flat terrain of 1000 units at height 5 with a cliff rising east of x = 781.
TerrainData flat_with_a_cliff() {
    // 129 samples make 128 steps of 7.8125 units over the 1000, so column 100 lies at x = 781.25.
    // From there the ground climbs 8 units a step, from 5 up to 229 at the east edge.
    constexpr int n = 129;
    std::vector<float> h(static_cast<std::size_t>(n) * n, 5.0f);
    for (int z = 0; z < n; ++z)
        for (int x = 100; x < n; ++x) h[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)] = 5.0f + static_cast<float>(x - 100) * 8.0f;
    return TerrainData(n, 1000.0f, std::move(h));
}

TEST(TerrainLook, TreesStandOnGentleGroundOnAndAroundTheTerrainAndClearOfTheEntranceAlwaysAlike) {
    const TerrainData data = flat_with_a_cliff();
    const std::vector<Plant> trees = scatter_trees(data, Vec3{0.0f});
    // Besides catching an empty result, this keeps the back() calls at the end valid.
    ASSERT_FALSE(trees.empty());
    int beyond_south = 0, beyond_west = 0, beyond_north = 0, by_the_south_edge = 0;
    for (const Plant& t : trees) {
        EXPECT_FALSE(in_entrance_clearing(t.position)) << "a tree in the entrance's clearing";
        // The limit is one sample past the cliff's foot, about x = 789, which leaves room for a
        // tree right at the bend.
        EXPECT_LT(t.position.x, 101.0f / 128.0f * 1000.0f) << "no trees on the cliff, nor on the land that carries it on";
        // Far out the land's mesh bends up towards the cliff's edge, and over the nest's tunnel it
        // lies at the level of the entrance.
        const bool on_flat_land = t.position.x < 740.0f && !(t.position.z < 0.0f && std::abs(t.position.x - 481.0f) < 12.0f);
        if (on_flat_land) {
            EXPECT_NEAR(t.position.y, 5.0f - 0.3f, 1e-3f) << "trunks sink a little into the flat ground";
        }
        // Each comparison adds 0 or 1, and the groups overlap: a tree beyond the south-west corner
        // counts for both south and west.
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
    // The same terrain must give the same trees on each call. The last tree is compared because a
    // difference in placing earlier ones would tend to carry through to it.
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
    // The reference count comes from the same area as the first square and uses the same last
    // argument as the loop, so the numbers can be compared directly.
    const std::size_t inside = scatter_grass(data, Vec3{0.0f}, 300.0f, 300.0f, 428.0f, 428.0f, 0.16f).size();
    ASSERT_GT(inside, 500u);
    for (const Square& q : squares) {
        const std::vector<Plant> tufts = scatter_grass(data, Vec3{0.0f}, q.x0, q.z0, q.x0 + 128.0f, q.z0 + 128.0f, 0.16f);
        // The band is wide because tufts are scattered: with 600 inside, anything from 301 to 1199
        // passes.
        EXPECT_GT(tufts.size(), inside / 2) << q.where;
        EXPECT_LT(tufts.size(), inside * 2) << q.where;
        for (const Plant& p : tufts) {
            ASSERT_GE(p.position.x, q.x0) << q.where;
            // The far border is excluded while the near one may be touched, so squares laid side
            // by side do not both claim a tuft on their common line.
            ASSERT_LT(p.position.z, q.z0 + 128.0f) << q.where;
            // One exact height, 4.9, fits every square because they all end west of the cliff, at
            // x = 728 or less, and those reaching south of the terrain keep away from the tunnel
            // strip around x = 481.
            ASSERT_NEAR(p.position.y, 5.0f - 0.1f, 1e-3f) << q.where << ": tufts stand on the ground";
        }
    }
}

}  // namespace
}  // namespace fm::app
