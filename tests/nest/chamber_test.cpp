/*
 * Checks a nest piece from closed to open, and the loose dirt that digging leaves behind. Dig
 * steps on a wall block end in its removal through the chamber, which opens the piece, lists its
 * interior points with the colony and joins it to the navigation. Most of the piece tests run one
 * frame first, so that set-up happens while the piece is still closed. The last tests stand apart
 * from the piece and cover settling dirt, the overlap log and rounding.
 */
#include <gtest/gtest.h>

#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/fixture.hpp"
#include "engine/layers.hpp"
#include "engine/log.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"
#include "nest/check_overlap.hpp"
#include "nest/dirt_block.hpp"
#include "nest/settling_dirt.hpp"

namespace fm {
namespace {

// A piece at the origin facing +z with two points inside and two wall blocks that dig towards -z.
struct Piece : test::EngineFixture, ::testing::Test {
    AntColony& colony = scene.create("Colony").add<AntColony>();
    SceneObject& root = scene.create("Chamber");
    Chamber& chamber = root.add<Chamber>();
    SceneObject& dirt = scene.create("Dirt");
    std::vector<DirtBlock*> blocks;

    void SetUp() override {
        dirt.set_active(false);
        chamber.colony = &colony;
        for (Vec3 p : {Vec3{1, 0, 2}, Vec3{-1, 0, 4}}) {
            SceneObject& point = scene.create("Point", &root);
            point.set_tag("pos_point");
            point.transform().set_local_position(p);
        }
        // A child with another tag; the expected lists hold only the two points, so this one must
        // be passed over.
        scene.create("Floor", &root).set_tag("environment");
        for (int i = 0; i < 2; ++i) {
            SceneObject& wall = scene.create("Wall", &root);
            wall.set_tag("dirt");
            wall.transform().set_local_position({0, 0, 10});
            SceneObject& end = scene.create("End", &root);
            end.transform().set_local_position({0, 0, -1});  // travel of 10 after the one-unit margin
            DirtBlock& block = wall.add<DirtBlock>();
            block.end_pos = &end;
            block.dirt_pice = &dirt;
            // The first block goes by the percentage rule, the second by its end marker, so one
            // fixture covers both.
            block.percentage_measure = i == 0;
            chamber.rock.push_back(&wall);
            blocks.push_back(&block);
        }
    }
};

TEST_F(Piece, AnOpenPieceListsItsPointsAtSetUp) {
    chamber.is_active = true;
    frames(1);
    EXPECT_EQ(colony.nest_chambers, (std::vector<Vec3>{{1, 0, 2}, {-1, 0, 4}}));
    EXPECT_EQ(blocks[0]->gub_direction, Vec3(0, 0, -1)) << "backward of the piece";
}

// Each removal lists both points again, giving 2 and then 4 entries. remove_wall also erases the
// wall's entry, so rock[0] names the second wall on the second call. This differs from opening at
// once, where the entries stay and only turn empty.
TEST_F(Piece, APieceWithTwoWallsOpensAtTheFirstAndListsItsPointsOncePerWall) {
    frames(1);
    EXPECT_TRUE(colony.nest_chambers.empty());
    chamber.remove_wall(chamber.rock[0].get());
    EXPECT_TRUE(chamber.is_active);
    EXPECT_EQ(colony.nest_chambers.size(), 2u);
    chamber.remove_wall(chamber.rock[0].get());
    EXPECT_EQ(colony.nest_chambers.size(), 4u);
    EXPECT_TRUE(chamber.rock.empty());
    chamber.remove_wall(nullptr);
    EXPECT_EQ(colony.nest_chambers.size(), 4u) << "nothing left to remove: no more points";
}

// Two walls of 50 pieces each make 100. The frame before initiate matters for the point count:
// set-up has already run on a closed piece, so the two points are listed once, by the opening
// alone. A piece opened before its set-up would list them twice.
TEST_F(Piece, OpeningAtOnceBurstsEachWallIntoFiftyPieces) {
    frames(1);
    chamber.initiate(true);
    frames(1);
    std::size_t pieces = 0;
    for (const auto& o : scene.objects()) pieces += o->name() == "Dirt(Clone)" ? 1 : 0;
    EXPECT_EQ(pieces, 100u);
    EXPECT_EQ(colony.nest_chambers.size(), 2u);
    EXPECT_EQ(chamber.rock.size(), 2u) << "the list keeps its (now empty) entries";
    EXPECT_FALSE(chamber.rock[0]);
}

TEST_F(Piece, DiggingMovesATenthPerStepUntilThroughByEachRule) {
    frames(1);
    struct Case {
        int block;
        int steps_to_remove;
    };
    // 60 % rule: through at the sixth step; end-marker rule: at the tenth.
    for (const Case& c : {Case{0, 6}, Case{1, 10}}) {
        DirtBlock* block = blocks[static_cast<std::size_t>(c.block)];
        SceneObject* wall = &block->object();
        int steps = 0;
        // The limit of 20 steps, twice what the slower rule needs, ends the loop if a wall never
        // gives way. A removed wall is only marked for destruction until the next frame, so it can
        // still be asked here.
        while (!wall->is_destroying() && steps < 20) {
            block->grub();
            ++steps;
            if (!wall->is_destroying()) {
                EXPECT_FLOAT_EQ(block->get_build_process(), 10.0f * static_cast<float>(steps));
            }
        }
        // Each step adds 10 percent. The first block goes at 60 percent with four steps of travel
        // unused, the second only at 100 percent.
        EXPECT_EQ(steps, c.steps_to_remove) << "block " << c.block;
        frames(1);
    }
    EXPECT_TRUE(chamber.is_active);
}

TEST_F(Piece, PlayerDigListsTheNewDirtAndLaterAntStepsAddToIt) {
    frames(1);
    // A stale entry: if it were not dropped, the next count would be 31 instead of 30.
    colony.dirt_pices = {&root};
    blocks[1]->grub(&colony);
    EXPECT_EQ(colony.dirt_pices.size(), 30u) << "the old list is emptied first";
    // No colony is passed here, yet the count grows by another 30: the block remembers the one
    // from the player's step.
    blocks[1]->grub();
    EXPECT_EQ(colony.dirt_pices.size(), 60u);
    blocks[0]->grub();
    EXPECT_EQ(colony.dirt_pices.size(), 60u) << "a block no player dug reports to no colony";
}

TEST_F(Piece, AClosedPieceStaysOffTheNavigationUntilItsFirstWallGoes) {
    NavLink& link = root.add<NavLink>();
    link.set_enabled(false);
    frames(1);
    chamber.refresh_navigation();
    EXPECT_FALSE(link.enabled()) << "still closed";
    chamber.remove_wall(chamber.rock[0].get());
    EXPECT_TRUE(link.enabled());
    chamber.remove_wall(chamber.rock[0].get());
    EXPECT_TRUE(link.enabled()) << "the second wall's place is rebuilt, the piece stays joined";
}

TEST_F(Piece, ThePlayersDigStepMakesTheBlockTheColonysCurrentOne) {
    frames(1);
    blocks[0]->grub(&colony);
    EXPECT_EQ(colony.current_dirt_block.get(), blocks[0]);
    EXPECT_EQ(blocks[0]->get_build_process(), 10.0f);
    // The spray lands in front of the block, not all in one point.
    std::vector<Vec3> spots;
    for (const Ref<SceneObject>& d : colony.dirt_pices) spots.push_back(d->transform().position());
    // The block digs against its own forward axis, so minus forward points to the side where the
    // spray lands.
    const Vec3 front = blocks[0]->transform().position() - blocks[0]->transform().forward() * 2.0f;
    for (const Vec3& p : spots) EXPECT_LT(glm::distance(p, front), 1.1f);
    EXPECT_NE(spots.front(), spots.back());
}

// The floor's centre at -3 plus half its height gives a top of -2.5, and the pieces must lie at
// most 0.3 above it. Around the block's front point at height 0 the spray reaches no lower than
// about -1.1, so these heights show that it was lowered to the floor.
TEST_F(Piece, TheSprayLandsLowOverTheFloorSoThatTheSmallestPiecesDoNotFallThrough) {
    SceneObject& floor = scene.create("Floor Slab");
    floor.set_layer(layers::nest);
    floor.transform().set_position({0.0f, -3.0f, 8.0f});
    floor.add<BoxCollider>().set_size({10.0f, 1.0f, 10.0f});  // its top at y = -2.5, under the spray
    frames(1);
    blocks[1]->grub(&colony);
    ASSERT_EQ(colony.dirt_pices.size(), 30u);
    for (const Ref<SceneObject>& d : colony.dirt_pices) {
        EXPECT_LE(d->transform().position().y, -2.5f + 0.3f + 1e-4f);
        EXPECT_GT(d->transform().position().y, -2.5f);
    }
}

// Dirt passes through two stages of rest: first the body turns kinematic, then, after
// still_before_static seconds, it is disabled. The expected height of 0.75 is the floor's top at
// 0.5 plus half the dirt's size, 0.25.
TEST(LooseDirt, SettlesWhereItComesToRestAndFallsAgainWhenLetGo) {
    test::EngineFixture f;
    SceneObject& floor = f.scene.create("Floor");
    floor.add<BoxCollider>().set_size({20.0f, 1.0f, 20.0f});  // its top at y = 0.5
    SceneObject& dirt = f.scene.create("Dirt");
    dirt.transform().set_position({0.0f, 2.0f, 0.0f});
    dirt.add<BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
    Rigidbody& body = dirt.add<Rigidbody>();
    dirt.add<SettlingDirt>();
    SceneObject& hand = f.scene.create("Mandibles");
    hand.transform().set_position({3.0f, 3.0f, 0.0f});
    f.seconds(0.3);
    EXPECT_FALSE(body.is_kinematic()) << "still falling";
    f.seconds(5.0);
    EXPECT_TRUE(body.is_kinematic()) << "at rest it stays put";
    EXPECT_TRUE(body.enabled());
    EXPECT_NEAR(dirt.transform().position().y, 0.75f, 0.05f);
    f.seconds(SettlingDirt::still_before_static + 1.0);
    EXPECT_FALSE(body.enabled()) << "left alone, it leaves the simulation";
    EXPECT_TRUE(PhysicsWorld::of(f.scene).raycast({0.0f, 5.0f, 0.0f}, -axis::up, 10.0f, layers::default_raycast))
        << "and is still there to be met";

    // Taken, carried and let go, as an ant does it.
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "let go at once" : "carried a while");
        // The carrier makes the body kinematic too, so that flag alone cannot tell held dirt from
        // settled dirt. The first pick-up also starts with the body disabled, and letting go must
        // still end in a fall, even after only 0.1 seconds in the hand.
        body.set_kinematic(true);
        dirt.transform().set_parent(&hand.transform(), false);
        dirt.transform().set_local_position(Vec3{0.0f});
        f.seconds(quick ? 0.1 : 1.0);
        if (!quick) {
            EXPECT_TRUE(body.enabled());
            EXPECT_NEAR(dirt.transform().position().y, 3.0f, 1e-4f) << "held, it does not fall";
        }
        dirt.transform().detach();
        body.set_kinematic(false);
        f.seconds(6.0);
        EXPECT_NEAR(dirt.transform().position().x, 3.0f, 0.2f);
        EXPECT_NEAR(dirt.transform().position().y, 0.75f, 0.05f) << "let go, it fell and settled";
        EXPECT_TRUE(body.is_kinematic());
    }
}

// The near wall's closest face is 0.5 from the probe and the far wall's 9.5, so the box must reach
// past the first and stop short of the second.
TEST(CheckOverlapLog, NamesEveryColliderInItsBox) {
    test::EngineFixture f;
    SceneObject& probe = f.scene.create("Probe");
    probe.add<CheckOverlap>();
    SceneObject& near = f.scene.create("Near Wall");
    near.transform().set_position({1.0f, 0.0f, 0.0f});
    near.add<BoxCollider>().set_size({1.0f, 1.0f, 1.0f});
    SceneObject& far = f.scene.create("Far Wall");
    far.transform().set_position({10.0f, 0.0f, 0.0f});
    far.add<BoxCollider>().set_size({1.0f, 1.0f, 1.0f});
    f.seconds(0.1);
    EXPECT_TRUE(f.engine.log().contains("Hit : Near Wall"));
    EXPECT_FALSE(f.engine.log().contains("Hit : Far Wall"));
}

// Both values are exact in a float and lie halfway between whole numbers, so they are true ties.
// Rounding halves up would also give 38 for the second but 13 for the first, which is why both are
// needed.
TEST(DirtProgress, RoundsHalfToEven) {
    EXPECT_EQ(round_half_even(12.5f), 12.0f);
    EXPECT_EQ(round_half_even(37.5f), 38.0f);
}

}  // namespace
}  // namespace fm
