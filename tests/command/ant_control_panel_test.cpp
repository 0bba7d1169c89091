// The control panel's rules: what it shows when filled, how many ants change caste for a share,
// where the foraging range puts the scouts' area, how guards are added, dismissed and re-sent,
// that sliders the player did not move change nothing, and deleting the player's waypoints.

#include <gtest/gtest.h>

#include <vector>

#include "agents/ant_core.hpp"
#include "command/colony_window_fixture.hpp"
#include "command/living_ants.hpp"
#include "world/pheromon.hpp"

namespace fm::test {
namespace {

// Collects the living ants in list order, leaving out dead ones and empty entries. The tests rely
// on that order to foretell which ants the panel takes. The pointers are plain, so they hold only
// as long as the ants exist.
std::vector<Ant_Brain*> alive(const std::vector<Ref<Ant_Brain>>& list) {
    std::vector<Ant_Brain*> out;
    for (const Ref<Ant_Brain>& r : list)
        if (Ant_Brain* a = living(r)) out.push_back(a);
    return out;
}

struct ControlPanel : ::testing::Test, ColonyWindowWorld {
    std::vector<Ant_Brain*> foragers() const { return alive(colony.fouragier_ant); }
    std::vector<Ant_Brain*> nest_ants() const { return alive(colony.nest_ant); }
    // Makes guards of the first n living foragers without going through the panel. There must be
    // at least n of them, as the index is not checked.
    void make_guards(int n) {
        for (int i = 0; i < n; ++i) {
            Ant_Brain& a = *foragers()[static_cast<std::size_t>(i)];
            a.call_for_partrol(10.0f, colony.nest_entrance_pos);
            tasks.guard_ants.push_back(&a.object());
        }
    }
    // Where guards patrol for a guard range: half of it out of the entrance, on the ground.
    Vec3 patrol_point(float range) const {
        // A range of 40, for example, gives a point 20 units in front of the entrance, with the
        // height set to the ground's 5.
        const Transform& e = colony.nest_entrance->transform();
        const Vec3 p = e.position() + e.forward() * (range / 2.0f);
        return {p.x, 5.0f, p.z};
    }
};

TEST_F(ControlPanel, FillsItsLabelsAndSlidersFromTheLivingColony) {
    ants(6, 4);
    // One dead scout and one destroyed nest ant are added to the 6 and 4. If either were counted,
    // the labels and the upper ends of the sliders would be off by one.
    ant(CASTE_SCOUT).is_dead = true;
    scene.destroy(ant(CASTE_NEST_WORKER).object());
    frames(1);
    make_guards(2);
    me.farest_z = 400.0f;
    colony.terrain_area_z = {25.0f, 300.0f};
    control.current_range = 30.0f;
    open_control();

    EXPECT_EQ(label("Control Ants"), "10 Ants");
    EXPECT_EQ(label("Control Foragers"), "6 Fouragier Ants");
    EXPECT_EQ(label("Control Nest Ants"), "4 Nest Ants");
    EXPECT_EQ(label("Control Range"), "Fouragier Range: 75%");
    EXPECT_EQ(label("Control Guards"), "Guards: 2");
    // The range label is the slider's value as a share of its upper end: 300 of 400 is 75%. The
    // guard slider ends at the number of living foragers, and the guard range comes from
    // control.current_range and not from the guards' own 10.
    const struct {
        const char* name;
        float min, max, value;
    } sliders[] = {{"Nest Ant Share", 0, 10, 4},
                   {"Forage Range", 50, 400, 300},
                   {"Guard Count", 0, 6, 2},
                   {"Guard Range", 0, 150, 30}};
    for (const auto& s : sliders) {
        EXPECT_EQ(slider(s.name).min_value(), s.min) << s.name;
        EXPECT_EQ(slider(s.name).max_value(), s.max) << s.name;
        EXPECT_EQ(slider(s.name).value(), s.value) << s.name;
    }
}

TEST_F(ControlPanel, TheLabelsFollowTheSlidersWhileTheyMove) {
    ants(6, 4);
    me.farest_z = 200.0f;
    open_control();
    // The total stays at 10 ants, so 7 for the nest leaves 3 foragers. The window is still open,
    // so these are labels only.
    ASSERT_TRUE(slide("Nest Ant Share", 7.0f));
    EXPECT_EQ(label("Control Foragers"), "3 Fouragier Ants");
    EXPECT_EQ(label("Control Nest Ants"), "7 Nest Ants");
    ASSERT_TRUE(slide("Forage Range", 150.0f));
    EXPECT_EQ(label("Control Range"), "Fouragier Range: 75%");
    ASSERT_TRUE(slide("Guard Count", 3.0f));
    EXPECT_EQ(label("Control Guards"), "Guards: 3");
    // 12.5 is shown as 12: the fraction is dropped.
    ASSERT_TRUE(slide("Guard Range", 12.5f));
    EXPECT_EQ(label("Control Guard Range"), "Partrol in a radius of: 12");
}

// Each case builds a world of its own, as the ants moved by one case would spoil the counts of the
// next; hence a plain TEST without the fixture. The shares 99 and -3 lie beyond the slider's ends
// and must act like 10 and 0.
TEST(ControlPanelShare, MovesTheFirstLivingAntsBetweenTheCastesAsFarAsTheSliderGoes) {
    const struct {
        float wanted;
        int foragers, nest_ants;
    } cases[] = {{4, 6, 4}, {7, 3, 7}, {1, 9, 1}, {0, 10, 0}, {99, 0, 10}, {-3, 10, 0}};
    for (const auto& c : cases) {
        ColonyWindowWorld w;
        w.ants(6, 4);
        // A dead forager and a dead nest ant stay where they are and count for nothing.
        w.colony.fouragier_ant.front()->is_dead = true;
        w.colony.nest_ant.front()->is_dead = true;
        w.ants(0, 0);
        // One living ant is added to each caste to make up for the dead one, so there are 6 living
        // foragers and 4 living nest ants again, while the lists hold 7 and 5.
        w.ant(CASTE_SCOUT);
        w.ant(CASTE_NEST_WORKER);
        const std::vector<Ant_Brain*> scouts = alive(w.colony.fouragier_ant), workers = alive(w.colony.nest_ant);
        w.open_control();
        w.slide("Nest Ant Share", c.wanted);
        ASSERT_TRUE(w.press("Colony Close Button"));

        EXPECT_EQ(alive(w.colony.fouragier_ant).size(), static_cast<std::size_t>(c.foragers)) << c.wanted;
        EXPECT_EQ(alive(w.colony.nest_ant).size(), static_cast<std::size_t>(c.nest_ants)) << c.wanted;
        // At most one of the two numbers is above zero. A share of 7 leaves 3 foragers, so 3 go to
        // the nest and -3 to the surface, and the negative number makes the loop below expect no
        // nest ant to move.
        const int to_nest = 6 - c.foragers, to_surface = 4 - c.nest_ants;
        for (int i = 0; i < 6; ++i) {
            const Ant_Brain& a = *scouts[static_cast<std::size_t>(i)];
            EXPECT_EQ(a.caste, i < to_nest ? CASTE_NEST_WORKER : CASTE_SCOUT) << c.wanted << " forager " << i;
            if (i < to_nest) {
                EXPECT_TRUE(a.state_list.empty()) << "its plans are cleared";
            }
        }
        for (int i = 0; i < 4; ++i) {
            const Ant_Brain& a = *workers[static_cast<std::size_t>(i)];
            EXPECT_EQ(a.caste, i < to_surface ? CASTE_SCOUT : CASTE_NEST_WORKER) << c.wanted << " nest ant " << i;
            if (i >= to_surface) continue;
            // An ant sent to the surface has one plan and no other: walk to the entrance and stop
            // within 3 units of it.
            ASSERT_EQ(a.state_list.size(), 1u) << "sent out of the nest";
            EXPECT_EQ(a.state_list.front(), ST_GO_TO);
            EXPECT_EQ(a.destiantion_list.front(), w.colony.nest_entrance->transform().position());
            EXPECT_EQ(a.navigate_dist_list.front(), 3.0f);
        }
        // The moved ants join the end of their new list, in the order they left the old one.
        if (to_nest > 0) {
            EXPECT_EQ(w.colony.nest_ant.back().get(), scouts[static_cast<std::size_t>(to_nest - 1)]);
        }
    }
}

TEST_F(ControlPanel, TheNestTakesForagersThatDoNotGuardWhileThereAreSome) {
    ants(4, 0);
    make_guards(2);
    // The order is saved before the change, because foragers() gives a shorter list once an ant
    // has left.
    const std::vector<Ant_Brain*> before = foragers();
    open_control();
    // The first two foragers are guards, so the third is the first one free to go.
    ASSERT_TRUE(slide("Nest Ant Share", 1.0f));
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_EQ(before[2]->caste, CASTE_NEST_WORKER);
    EXPECT_EQ(guards(), 2);
    // Only guards left to take: the guard goes, and leaves the guards.
    open_control();
    // The share of 4 takes all the foragers, so after the last free one both guards have to go as
    // well. They must also be taken off the guard list, or it would hold nest ants.
    ASSERT_TRUE(slide("Nest Ant Share", 4.0f));
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_TRUE(foragers().empty());
    EXPECT_EQ(guards(), 0);
}

// The range sets the far end along the chosen axis and half of it to each side across: 150 gives
// -75 to 75. is_x picks the axis, and each value gets a fresh world.
TEST(ControlPanelRange, LaysOutTheScoutsAreaAlongItsAxis) {
    for (bool along_x : {false, true}) {
        ColonyWindowWorld w;
        w.ants(3, 1);
        w.me.farest_z = 400.0f;
        w.colony.terrain_area_x = {10.0f, 900.0f};
        w.colony.terrain_area_z = {25.0f, 900.0f};
        w.control.is_x = along_x;
        w.open_control();
        // The area reaches to 900 but the slider ends at 400, so it stands at its end.
        EXPECT_EQ(w.slider("Forage Range").value(), 400.0f) << "as far as the slider reaches";
        ASSERT_TRUE(w.slide("Forage Range", 150.0f));
        ASSERT_TRUE(w.press("Colony Close Button"));
        const Vec2 along = along_x ? w.colony.terrain_area_x : w.colony.terrain_area_z;
        const Vec2 across = along_x ? w.colony.terrain_area_z : w.colony.terrain_area_x;
        EXPECT_EQ(along, Vec2(along_x ? 10.0f : 25.0f, 150.0f)) << "the near end stays";
        EXPECT_EQ(across, Vec2(-75.0f, 75.0f));
        for (const Ref<Ant_Brain>& r : w.colony.fouragier_ant) {
            const AntCore& core = *r->ant_core;
            // Each forager's core holds its own limits, so changing the colony's area is not
            // enough. Miny and Maxy are compared with the area's z.
            EXPECT_EQ(Vec2(core.Minx, core.Maxx), w.colony.terrain_area_x) << "every forager's limits follow";
            EXPECT_EQ(Vec2(core.Miny, core.Maxy), w.colony.terrain_area_z);
        }
    }
}

// Closing the window applies the sliders, so one that was only filled and not moved must not write
// its value back. The switch to another tab and back must not count as a move either.
TEST_F(ControlPanel, LookingAtThePanelChangesNothingInTheColony) {
    ants(6, 4);
    make_guards(2);
    // The slider cannot show 900. Writing its value back on closing would shorten the area, which
    // is what this far end brings to light.
    colony.terrain_area_z = {25.0f, 900.0f};
    colony.terrain_area_x = {-450.0f, 450.0f};
    const Vec3 guard_at{70.0f, 5.0f, 70.0f};
    // The guards are put away from the entrance, because sending a guard again moves it there and
    // would show in its position.
    for (int i = 0; i < 2; ++i) foragers()[static_cast<std::size_t>(i)]->transform().set_position(guard_at);
    open_control();
    ASSERT_TRUE(press("Statistics Tab"));
    ASSERT_TRUE(press("Control Tab"));
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_EQ(colony.terrain_area_z, Vec2(25.0f, 900.0f)) << "the range beyond the slider's end stays";
    EXPECT_EQ(colony.terrain_area_x, Vec2(-450.0f, 450.0f));
    EXPECT_EQ(nest_ants().size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const Ant_Brain& g = *foragers()[static_cast<std::size_t>(i)];
        EXPECT_EQ(g.transform().position(), guard_at) << "the guards stay where they patrol";
        EXPECT_EQ(g.current_range, 10.0f);
    }
}

TEST_F(ControlPanel, RaisingTheGuardsSendsIdleForagersAndLoweringDismissesTheFirst) {
    ants(8, 0);
    make_guards(2);
    Ant_Brain& busy = *foragers()[2];
    // The walk is queued and the state set by hand, so the ant is busy at once without a frame
    // having run.
    busy.go_to({10.0f, 5.0f, 10.0f}, 1.0f);
    busy.state = ST_GO_TO;
    open_control();
    ASSERT_TRUE(slide("Guard Range", 40.0f));
    ASSERT_TRUE(slide("Guard Count", 5.0f));
    ASSERT_TRUE(press("Colony Close Button"));
    ASSERT_EQ(guards(), 5);
    // A copy, since lowering the count later takes entries out of the guard list and the test
    // still needs the old order.
    const std::vector<Ref<SceneObject>> sent = tasks.guard_ants;
    EXPECT_EQ(sent[2].get(), &foragers()[3]->object()) << "the busy forager is passed over";
    // The first two entries come from make_guards(); the three after them were sent by the panel,
    // with a range of 40 / 2 = 20.
    for (int i = 2; i < 5; ++i) {
        const Ant_Brain& g = *sent[static_cast<std::size_t>(i)]->get<Ant_Brain>();
        EXPECT_EQ(g.transform().position(), colony.nest_entrance->transform().position())
            << "moved to the entrance at once";
        EXPECT_EQ(g.current_range, 20.0f) << "half the guard range";
        EXPECT_EQ(g.current_center_pos, patrol_point(40.0f));
    }
    EXPECT_EQ(control.current_range, 40.0f);

    // Going from 5 to 3 takes two guards off the front of the list, so the one that was third now
    // leads it.
    open_control();
    ASSERT_TRUE(slide("Guard Count", 3.0f));
    ASSERT_TRUE(press("Colony Close Button"));
    ASSERT_EQ(guards(), 3);
    for (int i = 0; i < 2; ++i) {
        const Ant_Brain& gone = *sent[static_cast<std::size_t>(i)]->get<Ant_Brain>();
        EXPECT_TRUE(gone.state_list.empty()) << "the first two are dismissed";
        EXPECT_NE(tasks.guard_ants.front().get(), &gone.object());
    }
    EXPECT_EQ(tasks.guard_ants.front().get(), sent[2].get());
}

TEST_F(ControlPanel, AChangedGuardRangeAloneResendsEveryGuard) {
    ants(5, 0);
    make_guards(3);
    const Ref<SceneObject> missing = &scene.create("Gone");
    // A destroyed object heads the list, so it has four entries but three guards. A count of
    // entries would set the slider to 4 and the panel would have a wrong number to keep.
    tasks.guard_ants.insert(tasks.guard_ants.begin(), missing);
    scene.destroy(*missing);
    frames(1);
    open_control();
    EXPECT_EQ(slider("Guard Count").value(), 3.0f) << "a missing guard does not count";
    // Only the range is moved. The number of guards stays the same, yet each one must be sent
    // again to take on the new range and patrol point.
    ASSERT_TRUE(slide("Guard Range", 60.0f));
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_EQ(guards(), 3);
    for (const Ref<SceneObject>& r : tasks.guard_ants) {
        if (!r) continue;
        const Ant_Brain& g = *r->get<Ant_Brain>();
        EXPECT_EQ(g.transform().position(), colony.nest_entrance->transform().position());
        EXPECT_EQ(g.current_range, 30.0f);
        EXPECT_EQ(g.current_center_pos, patrol_point(60.0f));
    }
}

TEST_F(ControlPanel, DeletingTheWaypointsDestroysEveryPheromoneThePlayerLaid) {
    std::vector<Ref<SceneObject>> laid;
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = scene.create("Pheromone(Clone)");
        colony.playerpheromn.push_back(&o.add<Pheromon>());
        laid.push_back(&o);
    }
    // One pheromone is already gone when the button is pressed, so deleting has to cope with an
    // empty entry in the list.
    scene.destroy(*laid[1]);
    frames(1);
    open_control();
    ASSERT_TRUE(press("Delete Waypoints Button"));
    EXPECT_TRUE(colony.playerpheromn.empty());
    // The list is empty at once, while the destroyed objects are checked after a frame.
    frames(1);
    for (const Ref<SceneObject>& o : laid) EXPECT_FALSE(o);
    EXPECT_FALSE(press("Delete Waypoints Button")) << "greyed: nothing is left to delete";
}

TEST_F(ControlPanel, TheDeleteButtonIsGreyedWhileNoWaypointIsLaid) {
    open_control();
    EXPECT_FALSE(press("Delete Waypoints Button"));
    SceneObject& o = scene.create("Pheromone(Clone)");
    colony.playerpheromn.push_back(&o.add<Pheromon>());
    // The waypoint is laid while the panel is open, and coming back to the tab must bring the
    // button up to date.
    ASSERT_TRUE(press("Statistics Tab"));
    ASSERT_TRUE(press("Control Tab"));
    EXPECT_TRUE(press("Delete Waypoints Button"));
}

}  // namespace
}  // namespace fm::test
