/*
 * Checks what an ant's caste decides: the colony list it is entered in, the chamber it is sent to,
 * how fast its energy drains, where it rests, and what its death leaves behind. The tests share
 * the fixture's flat world and its colony, and move time on with frames() and seconds(). Needs are
 * checked when update_params_timer runs out, so a test either waits out the first ten seconds or
 * sets the timer to zero and steps one frame. Death removes the ant's record but keeps its scene
 * object, so tests that kill an ant hold on to the object.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "world/grabable_object.hpp"

namespace fm {
namespace {

struct Castes : test::AgentWorld, ::testing::Test {};

TEST_F(Castes, RegistrationPutsTheRecordInTheListOfItsCasteAndSubType) {
    // With a single chamber the pick has one possible result, so the destination can be compared
    // exactly.
    colony.nest_chambers = {{1, 2, 3}};
    struct Case {
        std::int32_t caste, sub_type;
        std::size_t scouts, nest, males, queens;
        bool picks_chamber;
    };
    // The sub type outranks the caste: caste 0 with sub type 1 lands in the queen list and caste 1
    // with sub type 2 in the male list, not among the scouts or nest workers. Caste 2 with sub
    // type 0 joins none of the four lists and gets no chamber.
    for (const Case& c : {Case{0, 0, 1, 0, 0, 0, false}, Case{1, 0, 0, 1, 0, 0, true}, Case{2, 0, 0, 0, 0, 0, false},
                          Case{0, 1, 0, 0, 0, 1, true}, Case{1, 2, 0, 0, 1, 0, true}}) {
        // Ants of earlier cases stay in the scene, so the lists are emptied to make the sizes
        // count this case's ant alone.
        colony.fouragier_ant.clear();
        colony.nest_ant.clear();
        colony.male_ant.clear();
        colony.queen_ant.clear();
        Ant_Brain& a = make_ant({20, 5, 60}, 0, false);
        a.set_caste(c.caste, c.sub_type);
        EXPECT_EQ(a.caste, c.caste);
        EXPECT_EQ(colony.fouragier_ant.size(), c.scouts) << c.caste << "/" << c.sub_type;
        EXPECT_EQ(colony.nest_ant.size(), c.nest) << c.caste << "/" << c.sub_type;
        EXPECT_EQ(colony.male_ant.size(), c.males) << c.caste << "/" << c.sub_type;
        EXPECT_EQ(colony.queen_ant.size(), c.queens) << c.caste << "/" << c.sub_type;
        EXPECT_EQ(a.current_destination == Vec3(1, 2, 3), c.picks_chamber) << c.caste << "/" << c.sub_type;
    }
}

TEST_F(Castes, TheQueenFormJoinsNoList) {
    Ant_Brain& a = make_ant({20, 5, 60}, 0, false);
    // Both calls act on the same ant. Since the first leaves the nest list empty, the size of 1
    // after the second shows that the call with false did the registering.
    a.set_caste(1, true);
    EXPECT_TRUE(colony.nest_ant.empty() && colony.queen_ant.empty());
    a.set_caste(1, false);
    EXPECT_EQ(colony.nest_ant.size(), 1u);
}

TEST_F(Castes, ChamberPickerFallsBackToTheEntranceAndAreaPickerStaysInRange) {
    Ant_Brain& a = make_ant({20, 5, 60}, 1, false);
    // This has to run before the chambers are assigned, since the entrance is the answer for an
    // empty list.
    EXPECT_EQ(a.pick_nest_chamber(), colony.nest_entrance->transform().position());
    colony.nest_chambers = {{1, 1, 1}, {2, 2, 2}};
    bool seen[2] = {false, false};
    // The x values are 1 and 2, so 1.5 tells the two chambers apart.
    for (int i = 0; i < 100; ++i) seen[a.pick_nest_chamber().x > 1.5f ? 1 : 0] = true;
    EXPECT_TRUE(seen[0] && seen[1]) << "both ends of the index range are drawn";
    for (int i = 0; i < 100; ++i) {
        // The range holds for x and z separately, 45 to 55 on both, so a corner of the square is a
        // valid pick although it is more than 5 from the centre. The centre is passed with y = 0,
        // so the expected 5 must come from the terrain.
        const Vec3 p = a.pick_dest_in_area(5.0f, {50, 0, 50});
        EXPECT_LE(std::abs(p.x - 50.0f), 5.0f);
        EXPECT_LE(std::abs(p.z - 50.0f), 5.0f);
        EXPECT_FLOAT_EQ(p.y, 5.0f) << "on the surface: the terrain height at the centre";
    }
}

TEST_F(Castes, NeedsStepLowersLevelsByCasteEveryInterval) {
    Ant_Brain& scout = make_ant({20, 5, 60});
    Ant_Brain& worker = make_ant({30, 5, 60}, CASTE_NEST_WORKER);
    seconds(10.5);
    EXPECT_LT(scout.enegy_level, 1.0f) << "the first needs step comes after ten seconds";
    EXPECT_LT(worker.enegy_level, 1.0f);
    EXPECT_FLOAT_EQ(scout.power_level, 0.8f);
    EXPECT_FLOAT_EQ(worker.power_level, 0.8f);
    // Many draws per caste: a scout loses 0.005 to 0.05 per step, a nest worker 0.001 to 0.015.
    // The bands overlap, so each caste must also reach beyond the other's band.
    struct Case {
        Ant_Brain* ant;
        float least, most;
    };
    for (const Case& c : {Case{&scout, 0.005f, 0.05f}, Case{&worker, 0.001f, 0.015f}}) {
        float lowest = 1.0f, highest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            // Refilling to 1 makes the difference below the loss of a single step, and the zeroed
            // timer makes that step run in the next frame.
            c.ant->enegy_level = 1.0f;
            c.ant->update_params_timer = 0.0f;
            frames(1);
            const float loss = 1.0f - c.ant->enegy_level;
            EXPECT_GE(loss, c.least - 1e-6f) << "caste " << c.ant->caste;
            EXPECT_LE(loss, c.most + 1e-6f) << "caste " << c.ant->caste;
            lowest = std::min(lowest, loss);
            highest = std::max(highest, loss);
        }
        // For the scout the limits are 0.0075 and 0.045, for the worker 0.0015 and 0.0135. A scout
        // loss above 0.045 is out of the worker's band, and a worker loss below 0.0015 is out of
        // the scout's.
        EXPECT_LT(lowest, c.least * 1.5f) << "caste " << c.ant->caste << ": near the low end";
        EXPECT_GT(highest, c.most * 0.9f) << "caste " << c.ant->caste << ": near the high end";
    }
}

TEST_F(Castes, AHungryAntThatIsFreeGoesHomeToRestAndRechargeAndABusyOneGoesOnUntilItIsFree) {
    // On the surface, where ants without a navigation mesh walk straight.
    SceneObject& nest = scene.create("Nest");
    nest.transform().set_position({40, 5, 40});
    colony.nest = &nest;
    SceneObject& store = scene.create("Food Chamber");
    store.transform().set_position({75, 5, 70});
    colony.food_chamber = &store;
    struct Case {
        std::int32_t caste;
        Vec3 home;  // where it rests: the nest for a scout, the food store for a nest worker
    };
    for (const Case& c : {Case{CASTE_SCOUT, {40, 5, 40}}, Case{CASTE_NEST_WORKER, {75, 5, 70}}}) {
        Ant_Brain& a = make_ant({20, 5, 70}, c.caste);
        seconds(0.2);
        // Health of 0.5 is well above the 0.1 at which a scout dies at its check, so low energy
        // alone drives what follows.
        a.health_level = 0.5f;
        a.power_level = 0.3f;
        a.enegy_level = 0.01f;
        // Busy: on its way somewhere. The needs check leaves the plan alone.
        a.stop();
        a.go_to({20, 5, 90}, 1.0f);
        a.go_to({20, 5, 90}, 1.0f);
        frames(2);
        ASSERT_TRUE(a.is_busy());
        // Copied once the errand is under way, so a trip home added by the needs step would show
        // as a difference.
        const std::vector<Vec3> errand = a.destiantion_list;
        a.update_params_timer = 0.0f;
        frames(1);
        EXPECT_EQ(a.destiantion_list, errand) << "caste " << c.caste << ": busy, goes on";
        EXPECT_EQ(a.state, ST_GO_TO);
        EXPECT_LE(a.enegy_level, 0.01f);
        // Free again, at its next check it goes home.
        a.stop();
        a.Idle();
        frames(2);
        ASSERT_FALSE(a.is_busy());
        a.update_params_timer = 0.0f;
        frames(1);
        ASSERT_FALSE(a.destiantion_list.empty()) << "caste " << c.caste;
        EXPECT_EQ(a.destiantion_list.front(), c.home) << "caste " << c.caste;
        // Rest is queued once, behind the walk home; a second entry would mean the check had
        // planned it twice.
        EXPECT_EQ(std::count(a.state_list.begin(), a.state_list.end(), ST_SLEEP), 1) << "caste " << c.caste;
        float nearest = 1e9f;
        // Gives up after 3600 frames, a minute of game time, and otherwise stops in the frame that
        // fills the energy.
        for (int i = 0; i < 60 * 60 && a.enegy_level < 1.0f; ++i) {
            frames(1);
            nearest = std::min(nearest, glm::distance(a.transform().position(), c.home));
        }
        EXPECT_FLOAT_EQ(a.enegy_level, 1.0f) << "caste " << c.caste << ": recharged";
        EXPECT_FLOAT_EQ(a.power_level, 1.0f);
        // Rest fills energy and power but brings health from 0.5 up to 0.8, not to 1.
        EXPECT_FLOAT_EQ(a.health_level, 0.8f);
        EXPECT_LE(nearest, 10.0f) << "caste " << c.caste << ": rested at home";
        if (c.caste == CASTE_SCOUT) {
            EXPECT_EQ(a.destiantion_list, (std::vector<Vec3>{colony.nest_entrance_pos})) << "then back to the entrance";
        }
        scene.destroy(a.object());
        frames(1);
    }
}

TEST_F(Castes, AScoutInPoorHealthDiesAtItsNextCheckAndLeavesProtein) {
    Ant_Brain& weak = make_ant({20, 5, 60});
    Ant_Brain& fine = make_ant({30, 5, 60});
    // Taken while the ant lives: its record is gone after death, so the checks below go through
    // the body.
    SceneObject& weak_body = weak.object();
    weak.set_caste(0, 0);
    frames(1);
    // The two values pin the limit: 0.1 still counts as poor health, 0.11 does not.
    weak.health_level = 0.1f;
    fine.health_level = 0.11f;
    seconds(10.6);
    EXPECT_EQ(weak_body.get<Ant_Brain>(), nullptr);
    ASSERT_NE(weak_body.get<Grabable_Object>(), nullptr);
    EXPECT_EQ(weak_body.get<Grabable_Object>()->piece_name, "Insect protein");
    EXPECT_TRUE(colony.fouragier_ant[0].is_dead()) << "its list entry stays, empty";
    EXPECT_FALSE(fine.is_dead);
}

TEST_F(Castes, ADeadAntsBodyLiesOnTheGroundWhateverItHeld) {
    // Gives the falling bodies a ground to land on.
    terrain.object().add<TerrainCollider>();
    for (bool holding : {false, true}) {
        // The second ant stands 10 units further along x, clear of the first body, which is still
        // lying there.
        Ant_Brain& a = make_ant({20.0f + (holding ? 10.0f : 0.0f), 5, 60});
        SceneObject& body = a.object();
        if (holding) {
            SceneObject& piece = scene.create("Apple piece");
            piece.add<Grabable_Object>().piece_name = "Apple piece";
            a.current_object_in_mandibula = &piece;
        }
        frames(2);
        ASSERT_EQ(a.collider->enabled(), !holding) << "the collider is off while the ant holds something";
        // Dying has to switch the collider back on for the ant that held something, or its body
        // would drop through the terrain.
        a.Die();
        seconds(3.0);
        EXPECT_TRUE(body.get<CapsuleCollider>()->enabled()) << "holding " << holding;
        EXPECT_NEAR(body.transform().position().y, 5.0f, 1.5f) << "holding " << holding << ": on the ground";
    }
}

}  // namespace
}  // namespace fm
