#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "../engine/fixture.hpp"
#include "app/render/detail_level.hpp"
#include "engine/mesh_renderer.hpp"

namespace fm::app {
namespace {

// An ant's thorax: its own mesh near, the far body from 50, the rough body from 90, the distant
// body from 160 (times its size and the detail scale).
struct Body {
    test::EngineFixture f;
    std::shared_ptr<const Mesh> near_mesh = std::make_shared<const Mesh>(), far_mesh = std::make_shared<const Mesh>(),
                                coarse = std::make_shared<const Mesh>(), distant = std::make_shared<const Mesh>();
    MeshRenderer& r = f.scene.create("Thorax").add<MeshRenderer>();
    Body() {
        r.far_distance = 50.0f;
        r.far_mesh = far_mesh;
        r.rough = std::make_shared<const RoughLevels>(RoughLevels{90.0f, coarse, 160.0f, distant});
    }
    // What is drawn, as "name" for whole and "name~" for dissolving, in draw order.
    std::string drawn(float distance, float reach = 1.0f) const {
        const LevelChoice c = choose_level(r, near_mesh, distance, reach);
        std::string out;
        for (int i = 0; i < c.count; ++i) {
            const std::shared_ptr<const Mesh>& m = *c.draws[static_cast<std::size_t>(i)].mesh;
            const float dissolve = c.draws[static_cast<std::size_t>(i)].dissolve;
            out += !out.empty() ? " " : "";
            out += m == near_mesh  ? "near"
                   : m == far_mesh ? "far"
                   : m == coarse   ? "coarse"
                   : m == distant  ? "distant"
                   : m             ? "?"
                                   : "none";
            if (dissolve > 0.0f) out += "~out";
            if (dissolve < 0.0f) out += "~in";
        }
        return out;
    }
};

TEST(DetailLevel, EachDistanceDrawsItsLevelAndHandsOverInABandBeforeTheSwitch) {
    Body b;
    struct Case {
        float distance, reach;
        const char* drawn;
    } cases[] = {
        {0.0f, 1.0f, "near"},
        {44.0f, 1.0f, "near"},
        {47.0f, 1.0f, "near~out far~in"},  // the last tenth before 50
        {50.0f, 1.0f, "far"},
        {85.0f, 1.0f, "far~out coarse~in"},
        {95.0f, 1.0f, "coarse"},
        {150.0f, 1.0f, "coarse~out distant~in"},
        {160.0f, 1.0f, "distant"},
        {5000.0f, 1.0f, "distant"},
        // A body twice as large keeps each level twice as far; a lower detail scale halves them.
        {150.0f, 2.0f, "far"},
        {200.0f, 2.0f, "coarse"},
        {310.0f, 2.0f, "coarse~out distant~in"},
        {85.0f, 0.5f, "distant"},
        {47.0f, 0.5f, "coarse"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.drawn(c.distance, c.reach), c.drawn) << "at " << c.distance << ", reach " << c.reach;
}

TEST(DetailLevel, ADissolvingPairSharesThePixelsAndNeverLeavesOneWholeOrGone) {
    Body b;
    for (float d = 144.0f; d < 160.0f; d += 0.5f) {
        const LevelChoice c = choose_level(b.r, b.near_mesh, d, 1.0f);
        ASSERT_EQ(c.count, 2) << d;
        // The nearer level leaves out the share of its pixels the farther one draws.
        EXPECT_FLOAT_EQ(c.draws[0].dissolve, -c.draws[1].dissolve) << d;
        EXPECT_GT(c.draws[0].dissolve, 0.0f) << d;
        EXPECT_LT(c.draws[0].dissolve, 1.0f) << d;
    }
}

TEST(DetailLevel, MissingLevelsAreSkippedOrDropTheBodyOut) {
    Body b;
    // Without a rough body the distant one is not used either: the far body stays to the end.
    b.r.rough = std::make_shared<const RoughLevels>(RoughLevels{90.0f, nullptr, 160.0f, b.distant});
    EXPECT_EQ(b.drawn(1000.0f), "far");
    // A part without a far mesh (a leg) fades out before its far distance and is gone after it.
    b.r.far_mesh.reset();
    EXPECT_EQ(b.drawn(47.0f), "near~out none~in");
    EXPECT_EQ(b.drawn(60.0f), "none");
    // Without any far distance a mesh is drawn whole at every distance.
    b.r.far_distance = std::numeric_limits<float>::infinity();
    EXPECT_EQ(b.drawn(1e6f), "near");
}

}  // namespace
}  // namespace fm::app
