/*
 * Checks how a build point places, refuses and times a nest piece, using the shared fixture's
 * point at (100, 0, 50) and its inactive template. Some tests call the placement and fit checks
 * directly; others go through start_build, whose piece comes only after a delay, so they advance
 * simulated time before looking for the clone, the nest list entry and what became of the point.
 * Tests that may lose their point make a fresh one for each case.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/mesh.hpp"
#include "engine/terrain.hpp"
#include "nest/build_fixture.hpp"

namespace fm {
namespace {

using Build = test::BuildFixture;

// set_cave is called directly, so no delay runs and one point serves all six cases. With no
// rotation the half turn makes the dock's offset (0, 1, 2) into (0, 1, -2), so the root must stand
// at (100, -1, 52) for the dock to meet the point at (100, 0, 50).
TEST_F(Build, ACopyIsTurnedRoundAndItsDockLandsOnTheStickPoint) {
    // Build points facing every way, and one on a slope.
    for (const Vec3 euler_degrees : {Vec3{0, 0, 0}, Vec3{0, 90, 0}, Vec3{0, 180, 0}, Vec3{0, 270, 0}, Vec3{0, 37, 0},
                                     Vec3{10, 45, 0}}) {
        point_object.transform().set_rotation(euler(euler_degrees.x, euler_degrees.y, euler_degrees.z));
        SceneObject* copy = point.set_cave(piece);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->active_self());
        const Vec3 dock = copy->transform().find("Dock_in")->position();
        EXPECT_NEAR(glm::distance(dock, point_object.transform().position()), 0.0f, 1e-4f) << euler_degrees.y;
        EXPECT_NEAR(glm::distance(copy->transform().forward(), -point_object.transform().forward()), 0.0f, 1e-5f)
            << "the copy faces back along the point";
        // Matters for the sloped case: a half turn about the world's up axis instead of the
        // point's own would tilt the copy the wrong way.
        EXPECT_NEAR(glm::distance(copy->transform().up(), point_object.transform().up()), 0.0f, 1e-5f);
        scene.destroy(*copy);
    }
}

TEST_F(Build, ATemplateWithoutDockIsRefusedAndNothingIsBuilt) {
    SceneObject& no_dock = scene.create("No dock");
    no_dock.add<Chamber>();
    no_dock.set_active(false);
    EXPECT_EQ(point.set_cave(no_dock), nullptr);
    EXPECT_TRUE(engine.log().contains("has no Dock_in"));
    // The check answers true for "does not fit", so a dockless or null template counts as a
    // collision.
    EXPECT_TRUE(point.check_collison(&no_dock, nest, 0, 5.0f)) << "what cannot be placed does not fit";
    EXPECT_TRUE(point.check_collison(nullptr, nest, 0, 5.0f));

    point.start_build(&no_dock, &nest);
    seconds(1.0);
    EXPECT_TRUE(nest.chmaber_list.empty());
    EXPECT_FALSE(point.is_building()) << "the point can be used again";

    engine.log().clear();
    point.start_build(nullptr, &nest);
    seconds(1.0);
    EXPECT_TRUE(engine.log().contains("template is missing"));
    EXPECT_TRUE(nest.chmaber_list.empty());
    EXPECT_FALSE(point_object.is_destroying());
}

// Only flag value 1 opens the piece on arrival: its one wall bursts into 50 dirt pieces, the
// wall's reference goes empty and the navigation link is switched on. Value 2 leaves it closed
// just as 0 does, so this is no plain nonzero test.
TEST_F(Build, APieceArrivesByTheSandboxFlag) {
    struct Case {
        std::int32_t sandbox;
        bool active;
        bool walls_left;
        std::size_t dirt;
        bool walkable;
    };
    for (const Case& c : {Case{0, false, true, 0, false}, Case{1, true, false, 50, true}, Case{2, false, true, 0, false}}) {
        SCOPED_TRACE(c.sandbox);
        saver.is_sandbox_mode = c.sandbox;
        SceneObject& at = scene.create("Point");
        // Held as a Ref because the build destroys the object: the plain reference must not be
        // used after that, while the Ref can still be asked.
        const Ref<SceneObject> point_ref = &at;
        Build_Initiator& p = at.add<Build_Initiator>();
        p.stick_point = &at;
        frames(1);
        colony.nest_chambers.clear();
        p.start_build(&piece, &nest);
        EXPECT_EQ(p.build_timer, 0.1f) << "without the player's ant it comes at once";
        seconds(0.05);
        EXPECT_EQ(built(), nullptr);
        seconds(0.1);
        Chamber* chamber = built();
        ASSERT_NE(chamber, nullptr);
        EXPECT_EQ(chamber->is_active, c.active);
        EXPECT_EQ(static_cast<bool>(chamber->rock[0]), c.walls_left);
        EXPECT_EQ(count_named("Dirt(Clone)"), c.dirt);
        EXPECT_EQ(chamber->object().get<NavLink>()->enabled(), c.walkable);
        EXPECT_EQ(nest.chmaber_list.back().get(), &chamber->object());
        EXPECT_FALSE(point_ref) << "a used point goes";
        frames(1);
        // Opened at once, its own set-up lists the points a second time.
        EXPECT_EQ(colony.nest_chambers.size(), c.active ? 2u : 0u);
        scene.destroy(chamber->object());
        for (const auto& o : scene.objects())
            if (o->name() == "Dirt(Clone)") scene.destroy(*o);
        nest.chmaber_list.clear();
        frames(1);
    }
}

// The second start falls inside the wait of the first and must be ignored, or two clones and two
// list entries would follow. The checks at 3.9 and 4.2 seconds bracket the 4 second mark.
TEST_F(Build, ThePlayersBuildTakesItsTimeAndTwoQuickStartsPlaceOnePiece) {
    point.is_initaor = true;
    SceneObject& player = scene.create("player");
    point.player = &player;
    point.start_build(&piece, &nest);
    point.start_build(&piece, &nest);
    EXPECT_TRUE(point.is_building());
    seconds(3.9);
    EXPECT_EQ(built(), nullptr) << "the player's ant digs for 4 seconds first";
    seconds(0.3);
    EXPECT_EQ(count_named("Piece(Clone)"), 1u);
    EXPECT_EQ(nest.chmaber_list.size(), 1u);
    EXPECT_FALSE(point_object.active_self()) << "a starting piece's point is put away, not destroyed";
    EXPECT_FALSE(point_object.is_destroying());
}

// The tag of what lies ahead decides whether the point goes: environment and dirt count as taken,
// terrain does not. How it goes depends on is_initaor: a starting point is only deactivated, the
// other kind is destroyed.
TEST_F(Build, APointRemovesItselfWhenTheGroundAheadIsTaken) {
    struct Case {
        const char* tag;
        bool initiator;
        bool goes;
    };
    for (const Case& c : {Case{"environment", false, true}, Case{"dirt", true, true}, Case{"terrain", false, false}}) {
        SCOPED_TRACE(c.tag);
        SceneObject& at = scene.create("Point");
        const Ref<SceneObject> point_ref = &at;
        at.transform().set_position({0.0f, 1.0f, 0.0f});
        Build_Initiator& p = at.add<Build_Initiator>();
        p.stick_point = &at;
        p.is_initaor = c.initiator;
        frames(1);
        seconds(3.5);
        EXPECT_TRUE(at.active_self()) << "open ground ahead";
        // A floor six units ahead, a little below the point.
        SceneObject& floor = scene.create("Floor");
        floor.set_tag(c.tag);
        floor.transform().set_position({0.0f, -0.5f, 6.0f});
        floor.add<BoxCollider>().set_size({4.0f, 1.0f, 4.0f});
        seconds(3.0);
        // A starting point still exists and can be asked directly; the other kind may be
        // destroyed, so only its Ref is read.
        const bool gone = c.initiator ? !at.active_self() : !point_ref;
        EXPECT_EQ(gone, c.goes);
        if (c.initiator && gone) {
            at.set_active(true);
            // The floor is moved away before any time passes, so the re-armed check meets free
            // ground.
            p.recheck();
            floor.transform().set_position({0.0f, -0.5f, 60.0f});
            seconds(3.5);
            EXPECT_TRUE(at.active_self()) << "re-armed, it watches again and finds the ground free";
        }
        scene.destroy(floor);
        if (point_ref) scene.destroy(*point_ref);
        frames(1);
    }
}

TEST_F(Build, TheGridCheckRefusesAnOccupiedCellWhateverTheShapes) {
    // Turned round, the trial piece's reference point lands two units beyond its dock, at
    // (100, -1, 52): cell (112, 142).
    struct Case {
        Vec3 existing;
        bool refused;
    };
    for (const Case& c : {Case{{101.0f, -1.0f, 53.0f}, true},   // nearly the same place
                          Case{{110.0f, 30.0f, 56.0f}, true},   // same cell, far above
                          Case{{100.0f, -1.0f, 42.0f}, false},  // overlapping, but in the next cell
                          Case{{300.0f, -1.0f, 52.0f}, false}}) {
        nest.chmaber_list.clear();
        existing_piece(c.existing);
        EXPECT_EQ(point.check_collison(&piece, nest, 0, 5.0f), c.refused) << c.existing.x << " " << c.existing.z;
    }
    // count_named skips objects being destroyed, so this counts clones that would stay, not a
    // trial copy that is thrown away.
    EXPECT_EQ(count_named("Piece(Clone)"), 0u) << "checking places nothing";
}

// With the point at -2.5 the root lands at -3.5 and the walls' top at -0.5, below the ground at 0,
// so the piece passes. At -2.0 the top is exactly 0, which still counts as under; at -1.9 it is
// 0.1 above and fails.
TEST_F(Build, APieceMustStayUnderTheGround) {
    // The piece's walls reach 3 above its root; the root lands one below the point's height.
    SceneObject& walls = scene.create("Walls", &piece);
    Mesh box;
    box.vertices = {{-3.0f, 0.0f, -4.0f}, {3.0f, 3.0f, 4.0f}};
    walls.add<MeshFilter>().mesh = std::make_shared<const Mesh>(box);
    EXPECT_TRUE(point.stays_underground(piece)) << "no ground at all, nothing to break out of";

    SceneObject& land = scene.create("Terrain");
    Terrain& terrain = land.add<Terrain>();
    terrain.data = std::make_shared<TerrainData>(3, 1000.0f, std::vector<float>(9, 0.0f));
    struct Case {
        float point_height;
        bool underground;
    };
    // The walls' top lies at point height + 2; beyond the terrain the land keeps its edge height.
    for (const Case& c : {Case{-2.5f, true}, Case{-2.0f, true}, Case{-1.9f, false}, Case{5.0f, false}}) {
        point_object.transform().set_position({100.0f, c.point_height, 50.0f});
        EXPECT_EQ(point.stays_underground(piece), c.underground) << c.point_height;
        point_object.transform().set_position({100.0f, c.point_height, -300.0f});
        EXPECT_EQ(point.stays_underground(piece), c.underground) << c.point_height << " beyond the edge";
    }
}

}  // namespace
}  // namespace fm
