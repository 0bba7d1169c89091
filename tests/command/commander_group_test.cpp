// Gathering the ants around the player, the caste split, the caste buttons and their orders'
// visibility, following, and letting the group go.

#include <gtest/gtest.h>

#include "command/commander_fixture.hpp"
#include "engine/ui/button.hpp"

namespace fm::test {
namespace {

// Sets ants at chosen distances from the player, gathers them, and checks the group, the labels
// and the ants' own flags. The commander button fills commandedAnts; the group button opens the
// order menu and splits the group into caste lists; a caste button picks the list that the next
// order acts on. update_command_list goes the other way and rebuilds the group from the caste
// lists, so an ant that leaves must be gone from both sides. New ants get a frame before they are
// gathered.
struct CommanderGroup : CommanderWorld, ::testing::Test {};

TEST_F(CommanderGroup, GathersFreeLivingAntsWithinFiftyUnitsAndTurnsThemToThePlayer) {
    Ant_Brain& near = ant_at(49.5f, CASTE_NEST_WORKER);
    Ant_Brain& far = ant_at(50.5f, CASTE_NEST_WORKER);
    Ant_Brain& busy = ant_at(5.0f);
    Ant_Brain& sleeping = ant_at(6.0f);
    Ant_Brain& patrolling = ant_at(7.0f);
    Ant_Brain& dead = ant_at(8.0f);
    Ant_Brain& destroyed = ant_at(9.0f);
    frames(1);
    busy.go_to({0, 5, 0}, 1.0f);
    busy.go_to({0, 5, 0}, 1.0f);
    // The state is set by hand here and for the two ants below: the state machines stand still, so
    // a queued plan alone would not bring an ant into its state.
    busy.state = ST_GO_TO;
    sleeping.Sleep(30.0f);
    sleeping.walk_around();
    sleeping.state = ST_SLEEP;
    patrolling.partrol(10.0f, {40, 5, 40});
    patrolling.state = ST_PATROL;
    // Two ways of being gone are covered: this ant's object is destroyed and a frame passes, while
    // the dead one below is still there when the button is pressed.
    scene.destroy(destroyed.object());
    frames(1);
    dead.Die();  // the record stays until the end of the frame

    ASSERT_TRUE(press("Commander Button"));
    EXPECT_TRUE(commander.ant_commander_panel->active_self());
    EXPECT_TRUE(in_group(near));
    EXPECT_FALSE(in_group(far)) << "beyond 50 units";
    EXPECT_FALSE(in_group(busy)) << "on a task";
    EXPECT_TRUE(in_group(sleeping)) << "a resting ant is woken";
    EXPECT_TRUE(in_group(patrolling)) << "a guard is taken off its round";
    EXPECT_FALSE(in_group(dead));
    // near, sleeping and patrolling make 3. The size also speaks for the destroyed ant, which has
    // no check of its own.
    EXPECT_EQ(commander.group_size(), 3);
    EXPECT_EQ(label(commander.btn_text), "3 Ants ->");
    EXPECT_EQ(near.state_list.front(), ST_TURN_TO) << "it turns to the player";
    EXPECT_EQ(near.look_at_object.get(), &me.object());
    EXPECT_FLOAT_EQ(near.sleep_timer, 10.0f);
}

TEST_F(CommanderGroup, NobodyAroundLeavesAnEmptyGroupAndTheOrderMenuShut) {
    // The colony does have an ant, so the group is empty because of the distance and not for want
    // of ants.
    ant_at(80.0f);
    frames(1);
    ASSERT_TRUE(press("Commander Button"));
    EXPECT_EQ(label(commander.btn_text), "0 Ants ->");
    // The press itself succeeds: the button stays clickable with an empty group, and it is the
    // menu that refuses to open.
    ASSERT_TRUE(press("Commander Group Button"));
    EXPECT_FALSE(commander.ant_commander_menue->active_self());
    EXPECT_TRUE(commander.current_ant_list().empty());
}

// The pass over the nest ants ends once more than `max` are taken; the foragers' pass still
// looks at its first ant.
TEST_F(CommanderGroup, GatheringStopsOneAboveTheLimitAndTheForagersPassLooksAtOneMore) {
    struct Case {
        int nest, foragers, max, gathered;
    };
    // An ant is taken before the total is compared with max, and both passes share that total.
    // {21, 5, 20}: all 21 nest ants are taken, then one forager, 22. {10, 30, 20}: 10 nest ants
    // and 11 foragers, 21. {3, 3, 1}: the nest pass ends at 2 and the foragers' pass adds one, 3.
    for (const Case& c : {Case{25, 0, 20, 21}, Case{21, 5, 20, 22}, Case{10, 30, 20, 21}, Case{0, 3, 20, 3}, Case{3, 3, 1, 3},
                          Case{1, 3, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.nest << " nest ants, " << c.foragers << " foragers, max " << c.max);
        // All cases run in one world, and the ants of earlier cases still stand beside the player.
        // Emptying the caste lists keeps them from being gathered again, and emptying the group
        // starts the count at zero.
        colony.nest_ant.clear();
        colony.fouragier_ant.clear();
        commander.commandedAnts.clear();
        // At most 30 ants in steps of 0.1 reach 3.9 units, far inside the range, so that only the
        // limit decides who is taken.
        for (int i = 0; i < c.nest; ++i) ant_at(1.0f + 0.1f * static_cast<float>(i), CASTE_NEST_WORKER);
        for (int i = 0; i < c.foragers; ++i) ant_at(1.0f + 0.1f * static_cast<float>(i));
        frames(1);
        commander.get_in_neabour_ants(c.max);
        EXPECT_EQ(commander.group_size(), c.gathered);
    }
}

TEST_F(CommanderGroup, CastesSplitInGroupOrderAndRegroupNestForagersSoldiersMales) {
    Ant_Brain& scout = ant_at(2.0f);
    Ant_Brain& nest_soldier = ant_at(3.0f, CASTE_NEST_WORKER, true);
    Ant_Brain& worker = ant_at(4.0f, CASTE_NEST_WORKER);
    Ant_Brain& scout_soldier = ant_at(5.0f, CASTE_SCOUT, true);
    Ant_Brain& male = male_at(6.0f);
    gather_and_open_orders();
    ASSERT_TRUE(commander.ant_commander_menue->active_self());
    using List = AntCommander::AntList;
    EXPECT_EQ(commander.nest_ants, (List{&nest_soldier, &worker, &male}));
    EXPECT_EQ(commander.foragier_ants, (List{&scout, &scout_soldier}));
    EXPECT_EQ(commander.soldier_ant, (List{&nest_soldier, &scout_soldier})) << "a soldier is also in its caste's list";
    EXPECT_EQ(commander.male_ants, (List{&male}));
    EXPECT_EQ(label(commander.txt_scout), "2Scout Ants");
    EXPECT_EQ(label(commander.txt_nest), "3 Nest Ants");
    EXPECT_EQ(label(commander.txt_soldier), "2 Soldiers");
    EXPECT_EQ(label(commander.txt_male), "1 Males");
    // The caste labels add up to 2 + 3 + 2 + 1 = 8, because both soldiers and the male stand in
    // two lists each; the sum counts the ants of the group.
    EXPECT_EQ(label(commander.txt_sum), "5 Ants");

    commander.update_command_list();
    EXPECT_EQ(commander.commandedAnts, (List{&nest_soldier, &worker, &male, &scout, &scout_soldier}))
        << "nest ants, foragers, then soldiers and males not listed yet: each ant once";
    commander.filter_by_caste();
    commander.update_command_list();
    EXPECT_EQ(commander.group_size(), 5) << "regrouping again does not double the soldiers";
}

TEST_F(CommanderGroup, CasteButtonsAreClickableOnlyWithMembersAndTheChosenOneIsGreen) {
    ant_at(2.0f, CASTE_NEST_WORKER);
    ant_at(3.0f, CASTE_NEST_WORKER);
    gather_and_open_orders();
    const Color normal = commander.old_color;
    // Were the normal colour green, the checks below could not tell the chosen button from the
    // others.
    ASSERT_FALSE(normal == Color::green());
    EXPECT_FALSE(press("Caste Scouts")) << "no scouts in the group";
    EXPECT_FALSE(press("Caste Soldiers"));
    EXPECT_FALSE(press("Caste Males"));
    EXPECT_TRUE(commander.p5->color == Color::green()) << "the menu opens on the whole group";
    ASSERT_TRUE(press("Caste Nest Ants"));
    EXPECT_TRUE(commander.p2->color == Color::green());
    for (const Ref<ui::Button>& b : {commander.p1, commander.p3, commander.p4, commander.p5}) EXPECT_TRUE(b->color == normal);
    // Compares addresses, not contents: both ants are nest ants, so the whole group holds the same
    // members and an equal list would not show which one is in use.
    EXPECT_EQ(&commander.current_ant_list(), &commander.nest_ants);
}

TEST_F(CommanderGroup, EachCasteShowsItsOrderButtons) {
    ant_at(2.0f);
    gather_and_open_orders();
    const auto& buttons = commander.btn_panel->transform().children();
    // Has to stop the test on a mismatch, since the loop below indexes the buttons up to
    // order_button_count.
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(AntCommander::order_button_count));
    for (int i : {0, 1, 2, 3, 4, 7}) {
        // Called directly because the buttons of castes without members take no press, and this
        // group is a single scout.
        commander.current_ant_caste(i);
        // Castes 0 to 3 have a row each, and from 4 up the last row serves: 7 gives row 4, the
        // same buttons as 4.
        const int row = i < 4 ? i : 4;
        for (int k = 0; k < AntCommander::order_button_count; ++k)
            EXPECT_EQ(buttons[static_cast<std::size_t>(k)]->object().active_self(),
                      AntCommander::shown_orders[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)])
                << "caste " << i << ", button " << k;
    }
    // Spot checks against the table's meaning.
    commander.current_ant_caste(5);
    // Without its second argument find passes over inactive objects, so a hit means that the
    // button is on show.
    EXPECT_TRUE(scene.find("Order Guard Entrance"));
    EXPECT_FALSE(scene.find("Order Feed Larvae")) << "the whole group is not sent to the brood";
    commander.current_ant_caste(1);
    EXPECT_TRUE(scene.find("Order Dig"));
    EXPECT_FALSE(scene.find("Order Guard Entrance"));
}

TEST_F(CommanderGroup, FollowAndUnfollowFlipTheButtonAndCloseTheMenu) {
    Ant_Brain& a = ant_at(2.0f);
    Ant_Brain& b = ant_at(3.0f);
    gather_and_open_orders();
    EXPECT_EQ(label(commander.btn_follow_text), "Follow");
    ASSERT_TRUE(press("Order Follow"));
    EXPECT_TRUE(a.is_following_player && b.is_following_player);
    EXPECT_EQ(label(commander.btn_follow_text), "Unfollow");
    EXPECT_FALSE(commander.ant_commander_menue->active_self());
    // A newcomer to a following group follows at once.
    Ant_Brain& late = ant_at(4.0f);
    frames(1);
    ASSERT_TRUE(press("Commander More Button"));
    EXPECT_TRUE(late.is_following_player);

    // The follow order shut the menu, so it must be opened again before the same button can
    // release all three ants.
    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Order Follow"));
    EXPECT_FALSE(a.is_following_player || b.is_following_player || late.is_following_player);
    EXPECT_EQ(label(commander.btn_follow_text), "Follow");
}

TEST_F(CommanderGroup, FollowWithNobodyLeftKeepsTheButtonsWord) {
    Ant_Brain& a = ant_at(2.0f);
    gather_and_open_orders();
    scene.destroy(a.object());
    frames(1);
    // Sets the list to act on and gives the order without the menu, so that the order itself meets
    // a group whose only ant is gone.
    commander.current_list = AntCommander::Acted::group;
    commander.clicked_to_follow();
    // If the flag were set with nobody following, ants gathered later would follow at once, as a
    // newcomer to a following group does.
    EXPECT_FALSE(commander.is_following);
    EXPECT_EQ(label(commander.btn_follow_text), "Follow");
}

TEST_F(CommanderGroup, FewerLetsTheFirstAntGoAndClosingThePanelLetsEveryoneGoWithoutGatheringAgain) {
    Ant_Brain& first = ant_at(2.0f);
    Ant_Brain& second = ant_at(3.0f, CASTE_NEST_WORKER);
    Ant_Brain& third = ant_at(4.0f, CASTE_NEST_WORKER);
    gather_and_open_orders();
    // The less button takes the ant at the front, so the checks below depend on second being
    // there, although first was made earlier.
    ASSERT_EQ(commander.commandedAnts.front().get(), &second) << "nest ants are gathered first";
    ASSERT_TRUE(press("Order Follow"));
    ASSERT_TRUE(press("Commander Less Button"));
    EXPECT_FALSE(in_group(second));
    EXPECT_FALSE(second.is_following_player);
    EXPECT_EQ(label(commander.btn_text), "2 Ants ->");

    // A caste chosen last does not keep the others in the group when the panel closes.
    ASSERT_TRUE(press("Commander Group Button"));
    // first is the only scout. Were only the chosen list released on closing, third would stay in
    // the group and go on following.
    ASSERT_TRUE(press("Caste Scouts"));
    ASSERT_TRUE(press("Commander Button"));
    EXPECT_FALSE(commander.ant_commander_panel->active_self());
    EXPECT_FALSE(commander.ant_commander_menue->active_self());
    EXPECT_EQ(commander.group_size(), 0) << "closing the panel gathers nobody";
    EXPECT_FALSE(first.is_following_player || third.is_following_player);
    EXPECT_EQ(label(commander.btn_follow_text), "Follow");
    EXPECT_FALSE(commander.is_following);

    // Ants on a task are passed over when gathering, so without this the plans they still hold
    // could keep them out of the new group.
    for (Ant_Brain* a : {&first, &second, &third}) a->stop();  // back on their own, done with their plans
    ASSERT_TRUE(press("Commander Button"));
    // second is among the three: being let go by the less button does not bar an ant from a later
    // gathering.
    EXPECT_EQ(commander.group_size(), 3) << "opening it gathers afresh";
}

TEST_F(CommanderGroup, AnAntTakenAsideLeavesTheGroupForGood) {
    Ant_Brain& a = ant_at(2.0f);
    Ant_Brain& b = ant_at(3.0f);
    gather_and_open_orders();
    ASSERT_TRUE(press("Caste Scouts"));
    a.is_called_to_follow_player(&me.object());
    // The question has an effect: the first call answers true and takes the ant out, so the same
    // call two lines below answers false. Asking once more beforehand would spoil both checks.
    EXPECT_TRUE(commander.is_in_commanded_list(a));
    EXPECT_FALSE(a.is_following_player);
    EXPECT_FALSE(commander.is_in_commanded_list(a));
    commander.update_command_list();
    EXPECT_FALSE(in_group(a)) << "regrouping from the caste lists does not bring it back";
    // Shows that only the ant asked about was removed, and not the whole chosen list.
    EXPECT_TRUE(in_group(b));
}

}  // namespace
}  // namespace fm::test
