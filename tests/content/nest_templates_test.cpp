/*
 * Checks the templates that build_nest_templates puts into a scene: what each nest piece must
 * carry, how a copy is tinted by its height, and what a loose lump of dirt is made of. The fixture
 * builds a fresh set for each test beside a colony of its own. Templates are inspected as they
 * stand, inactive; for the tint, one is copied, switched on and given a frame. Child names such as
 * Dock_in, Floor and Wall_Block are part of the contract, since children are looked up by them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "colony/ant_colony.hpp"
#include "content/nest/nest_site.hpp"
#include "content/nest/nest_templates.hpp"
#include "engine/fixture.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "nest/build_initiator.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {
namespace {

struct Templates : test::EngineFixture, ::testing::Test {
    // Must stay above t: members are initialised in the order they are declared, and building the
    // templates takes this colony.
    AntColony& colony = scene.create("Colony").add<AntColony>();
    NestTemplates t = build_nest_templates(scene, colony);
};

TEST_F(Templates, EveryPieceCarriesWhatBuildingAndSavingRelyOn) {
    ASSERT_EQ(t.pieces.size(), t.captions.size());
    std::set<std::string> names;
    int chambers = 0, tunnels = 0;
    for (const Ref<SceneObject>& r : t.pieces) {
        ASSERT_TRUE(r);
        const SceneObject& piece = *r;
        SCOPED_TRACE(piece.name());
        EXPECT_TRUE(names.insert(piece.name()).second) << "template names are unique: saves find them by name";
        EXPECT_FALSE(piece.active_self()) << "a template is kept only to be copied";
        EXPECT_EQ(piece.layer(), layers::nest);
        const Chamber* chamber = piece.get<Chamber>();
        ASSERT_NE(chamber, nullptr);
        (chamber->is_chamber ? chambers : tunnels) += 1;
        EXPECT_FALSE(chamber->is_active) << "built pieces arrive closed";
        EXPECT_EQ(chamber->colony.get(), &colony);
        ASSERT_NE(piece.get<NavLink>(), nullptr);
        EXPECT_FALSE(piece.get<NavLink>()->enabled()) << "closed, it is no ground to walk on";

        int docks = 0, points = 0;
        for (const Transform* c : piece.transform().children()) {
            const SceneObject& child = c->object();
            // Only direct children are looked at, so a Dock_in nested deeper would not count
            // towards the one that is required.
            docks += child.name() == "Dock_in" ? 1 : 0;
            points += child.compare_tag("pos_point") ? 1 : 0;
            // Meshes with a DirtBlock are left out here because they carry the tag "dirt" instead,
            // which is checked with the rock list below.
            if (child.get<MeshFilter>() && !child.get<DirtBlock>()) {
                EXPECT_TRUE(child.compare_tag("environment")) << child.name();
                EXPECT_EQ(child.layer(), child.name() == "Ceiling" ? layers::nest_roof : layers::nest) << child.name();
                EXPECT_NE(child.get<MeshCollider>(), nullptr);
                EXPECT_NE(child.get<NavSource>(), nullptr);
            }
        }
        EXPECT_EQ(docks, 1);
        EXPECT_GE(points, 2);
        const Transform* starter = piece.transform().find("Dock_out_1/Build_Starter");
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(chamber->builder.get(), &starter->object());
        EXPECT_TRUE(starter->object().compare_tag("builder"));
        EXPECT_EQ(starter->object().layer(), layers::builder);
        const auto* point = starter->object().get<Build_Initiator>();
        ASSERT_NE(point, nullptr);
        EXPECT_FALSE(point->is_initaor);

        ASSERT_GE(chamber->rock.size(), 1u);
        ASSERT_LE(chamber->rock.size(), 2u);
        for (const Ref<SceneObject>& wall : chamber->rock) {
            ASSERT_TRUE(wall);
            EXPECT_TRUE(wall->compare_tag("dirt"));
            EXPECT_EQ(wall->transform().parent(), &piece.transform());
            EXPECT_NE(wall->get<MeshFilter>(), nullptr) << "a wall block is seen";
            // A copy of the component, so that set_grub_direction below changes this local block
            // and leaves the template as it was built.
            DirtBlock block = *wall->get<DirtBlock>();
            EXPECT_EQ(block.dirt_pice.get(), t.dirt.get());
            ASSERT_TRUE(block.end_pos);
            EXPECT_NE(block.end_pos->transform().parent(), &wall->transform()) << "the end stays put as the block moves";
            // The travel the piece's own set-up gives the block is long enough to dig.
            block.set_grub_direction(piece.transform());
            // With a direction of length one, subtracting d puts the end one unit short of the
            // marker. A marker 4 units ahead of the block gives 4 - 1 = 3, which passes; it has to
            // be more than 3 units ahead.
            const Vec3 d = block.gub_direction;
            const float start = glm::dot(d, wall->transform().position());
            const float end = glm::dot(d, block.end_pos->transform().position() - d);
            EXPECT_GT(end - start, 2.0f);
            // Its front, where its dirt goes, faces the nest the diggers stand in.
            EXPECT_GT(glm::dot(wall->transform().forward(), -piece.transform().forward()), 0.99f);
        }
    }
    EXPECT_GE(chambers, 2);
    EXPECT_GE(tunnels, 2);
}

TEST_F(Templates, BuiltPiecesDarkenWithDepth) {
    struct Case {
        float below;
        float light;
    };
    // The first 10 units cost 0.25 of the light. At that rate 100 units would give -1.5, so the
    // expected 0.45 shows that the darkening levels off.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{10.0f, 0.75f}, Case{100.0f, 0.45f}}) {
        // Index 3 exists as long as there are at least two chambers and two tunnels, which the
        // test above requires.
        SceneObject& copy = scene.instantiate(*t.pieces[3], Vec3{400.0f, nest_site::home_floor - c.below, -60.0f},
                                              identity_rotation);
        // The tint is read only after the copy has been active for a frame.
        copy.set_active(true);
        frames(1);
        EXPECT_NEAR(copy.transform().find("Floor")->object().get<MeshRenderer>()->tint.r, c.light, 1e-4f) << c.below;
        EXPECT_NEAR(copy.transform().find("Wall_Block")->object().get<MeshRenderer>()->tint.g, c.light, 1e-4f);
        scene.destroy(copy);
    }
}

TEST_F(Templates, LooseDirtIsAGrabbableLumpThatFalls) {
    ASSERT_TRUE(t.dirt);
    EXPECT_FALSE(t.dirt->active_self());
    EXPECT_TRUE(t.dirt->compare_tag("obj"));
    const auto* g = t.dirt->get<Grabable_Object>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->type, "dirt");
    EXPECT_EQ(g->piece_name, "Dirt");
    EXPECT_NE(t.dirt->get<Rigidbody>(), nullptr);
    EXPECT_NE(t.dirt->get<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace fm
