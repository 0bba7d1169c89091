// Each order's assignment rule (one ant per target in list order, the 8- and 150-unit edges), its
// ending, and orders that reach nobody: an empty list, a caste without members, dead or destroyed
// ants, no queen, no food, no wall block.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "command/commander_fixture.hpp"
#include "nest/dirt_block.hpp"

namespace fm::test {
namespace {

// The fixture joins the commander's world to gtest's Test. Its members are built in the order they
// stand here, after the CommanderWorld base, so place() already has a scene to put objects in. The
// four chambers form a square with sides of 10 units, and the queen stands apart from them, so a
// position read back from an ant's plan tells which place it was sent to.
struct CommanderOrders : CommanderWorld, ::testing::Test {
    SceneObject& larva_store = place("Larva Chamber", {60.0f, 5.0f, 60.0f});
    SceneObject& pupa_store = place("Pupa Chamber", {70.0f, 5.0f, 60.0f});
    SceneObject& food_store = place("Food Chamber", {60.0f, 5.0f, 70.0f});
    SceneObject& protein_store = place("Protein Chamber", {70.0f, 5.0f, 70.0f});
    SceneObject& queen_body = place("Queen", {80.0f, 5.0f, 80.0f});
    // Ants in the order group_of made them. The tests index this list and expect orders to be
    // handed out in the same order. The pointers are plain ones, so a test that destroys ants
    // clears the list before it makes new ones.
    std::vector<Ant_Brain*> ants;

    // Hands the placed objects to the colony, through which the orders find them. Tests that need
    // a missing queen take her away again later, by death or by destruction.
    void SetUp() override {
        colony.larva_chamber = &larva_store;
        colony.puppae_chamber = &pupa_store;
        colony.food_chamber = &food_store;
        colony.protein_chamber = &protein_store;
        queen_body.add<Ant_Queen_Brain>();
        colony.ant_queen = &queen_body;
    }
    // `n` ants of a caste around the player, gathered, with the order menu open on that caste.
    void group_of(int n, std::int32_t caste, const char* caste_button) {
        // The first argument grows by one for each ant, so five ants get 2, 3, 4, 5 and 6, and no
        // two share a place.
        for (int i = 0; i < n; ++i) ants.push_back(&ant_at(2.0f + static_cast<float>(i), caste));
        // The ants must exist before the gathering, and the menu must be open before a caste
        // button can be pressed.
        gather_and_open_orders();
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on with
        // whatever group there is.
        ASSERT_TRUE(press(caste_button));
    }
    void nest_group(int n) { group_of(n, CASTE_NEST_WORKER, "Caste Nest Ants"); }
    // Given a plan beyond the turn to the player that gathering gave it.
    static bool ordered(const Ant_Brain& a) { return !a.state_list.empty() && a.state_list != std::vector<std::int32_t>{ST_TURN_TO}; }
    // The marker is an instantiated copy hung under the ant, hence the "(Clone)" at the end of the
    // name looked for.
    bool has_marker(const Ant_Brain& a) const { return a.transform().find("Order Marker(Clone)") != nullptr; }
    // Tells whether the object stands anywhere in the ant's grab list, by identity and not by
    // name. The const_cast is there only to build a Ref for the comparison; the object isn't
    // changed.
    bool grabs(const Ant_Brain& a, const SceneObject& o) const {
        return std::find(a.grab_object_list.begin(), a.grab_object_list.end(), Ref<SceneObject>(const_cast<SceneObject*>(&o))) !=
               a.grab_object_list.end();
    }
};

TEST_F(CommanderOrders, FiveAntsFeedThreeLarvaeOneEachAndTwoStayInTheGroup) {
    // Five pieces for five ants, so the number of larvae is what limits the order, not the food.
    stock_food(5);
    // At growth 0.95 the third one counts as a pupa, being past the split at 0.9, yet feeding
    // treats it like the two larvae.
    SceneObject* larvae[] = {&larva({61, 5, 61}, 0.2f), &larva({62, 5, 61}, 0.5f), &larva({63, 5, 61}, 0.95f)};
    frames(1);
    nest_group(5);
    ASSERT_TRUE(press("Order Feed Larvae"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ants[static_cast<std::size_t>(i)]->current_feed_target.get(), larvae[i]) << "in list order, a pupa too";
        EXPECT_FALSE(in_group(*ants[static_cast<std::size_t>(i)]));
        EXPECT_TRUE(has_marker(*ants[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(in_group(*ants[3]) && in_group(*ants[4]));
    EXPECT_FALSE(ordered(*ants[3]));
    // Five gathered less three sent leaves two.
    EXPECT_EQ(label(commander.btn_text), "2") << "the group's size, digits only";
    EXPECT_FALSE(commander.ant_commander_menue->active_self());

    seconds(5.1);
    EXPECT_FALSE(has_marker(*ants[0])) << "the marker goes after 5 seconds";
}

TEST_F(CommanderOrders, FeedingWithoutFreeFoodSendsNobody) {
    stock_food(1);
    // The only piece in store is taken, and a hungry larva is there, so the lack of free food is
    // the one reason to stay.
    colony.food[0]->get<Grabable_Object>()->is_reservated = true;
    larva({61, 5, 61}, 0.2f);
    frames(1);
    nest_group(2);
    ASSERT_TRUE(press("Order Feed Larvae"));
    EXPECT_EQ(commander.group_size(), 2);
    for (Ant_Brain* a : ants) EXPECT_FALSE(ordered(*a));
}

// Larvae and pupae stand in one list, split at growth 0.9; those within 8 units of their chamber stay.
TEST_F(CommanderOrders, LarvaeAndPupaeGoToTheirChambersFromEightUnitsOn) {
    struct Case {
        float growth;
        float from_chamber;  // east of its chamber
        bool held;           // reserved by an ant already
        bool larva_moved, pupa_moved;
    };
    // The rows test each edge from both sides: 8.1 against 7.9 units for either chamber, and
    // growth 0.89 against 0.9 for the split. The last row would be moved if it weren't held.
    for (const Case& c : {Case{0.2f, 8.1f, false, true, false}, Case{0.2f, 7.9f, false, false, false},
                          Case{0.89f, 20.0f, false, true, false}, Case{0.9f, 20.0f, false, false, true},
                          Case{0.95f, 7.9f, false, false, false}, Case{0.95f, 8.1f, false, false, true},
                          Case{0.2f, 20.0f, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "growth " << c.growth << ", " << c.from_chamber << " units out");
        // Each row starts with empty lists, so its own larva and its own ant are the only
        // candidates and ants[0] is the one to look at.
        colony.larva.clear();
        colony.nest_ant.clear();
        commander.commandedAnts.clear();
        commander.ant_commander_panel->set_active(false);
        ants.clear();
        // The distance is taken from the chamber the brood belongs in. A pupa 7.9 units east of
        // the pupa chamber stands at x 77.9, which is 17.9 from the larva chamber, and still it
        // stays.
        const SceneObject& chamber = c.growth < 0.9f ? larva_store : pupa_store;
        SceneObject& l = larva(chamber.transform().position() + Vec3{c.from_chamber, 0, 0}, c.growth);
        l.get<Grabable_Object>()->is_reservated = c.held;
        frames(1);
        nest_group(1);
        ASSERT_TRUE(press("Order Move Larvae"));
        EXPECT_EQ(grabs(*ants[0], l), c.larva_moved);
        // A row whose larva was moved ends here, past the destroy calls below, so the clearing at
        // the top of the loop is what takes its larva and ant off the lists.
        if (c.larva_moved) continue;
        // The larva order found nothing to move, so the ant is still in the group. The menu is
        // opened and the caste chosen anew before the second order.
        ASSERT_TRUE(press("Commander Group Button"));
        ASSERT_TRUE(press("Caste Nest Ants"));
        ASSERT_TRUE(press("Order Move Pupae"));
        EXPECT_EQ(grabs(*ants[0], l), c.pupa_moved);
        if (c.pupa_moved) {
            // The last stop of the plan is the chamber, after the way to the pupa.
            EXPECT_EQ(ants[0]->destiantion_list.back(), pupa_store.transform().position());
        }
        scene.destroy(l);
        scene.destroy(ants[0]->object());
        frames(1);
    }
}

TEST_F(CommanderOrders, StoredFoodGoesToItsChamberApplesAndBerriesFirstThenProtein) {
    // The pieces lie around the 8-unit edge of their own chamber: the apples at 8.1 and 7.9, the
    // berry at 20 and the protein at 9. That leaves three to carry for four ants.
    SceneObject& apple_far = item("Apple piece", food_store.transform().position() + Vec3{8.1f, 0, 0});
    SceneObject& apple_near = item("Apple piece", food_store.transform().position() + Vec3{7.9f, 0, 0});
    SceneObject& berry = item("Berry", food_store.transform().position() + Vec3{0, 0, 20});
    SceneObject& protein = item("Insect protein", protein_store.transform().position() + Vec3{0, 0, 9});
    SceneObject& held = item("Insect protein", {0, 5, 0});
    // The empty entry at the end has to be passed over without harm to the order.
    colony.apple_list = {&apple_far, &apple_near, nullptr};
    colony.berry_list = {&berry};
    // The held piece comes first, so the third ant gets the second entry only if the held one is
    // skipped.
    colony.protein_list = {&held, &protein};
    frames(1);
    group_of(4, CASTE_SCOUT, "Caste Scouts");
    // In the player's mandibles as its own grab leaves it.
    held.transform().set_parent(&me.mandibula_trans->transform());
    me.current_object_in_mandibuala = &held;
    ASSERT_TRUE(press("Order Sort Food"));
    EXPECT_TRUE(grabs(*ants[0], apple_far));
    EXPECT_EQ(ants[0]->destiantion_list.back(), food_store.transform().position());
    EXPECT_TRUE(grabs(*ants[1], berry)) << "the near apple is passed over";
    EXPECT_TRUE(grabs(*ants[2], protein)) << "the player's own piece is left alone";
    EXPECT_EQ(ants[2]->destiantion_list.back(), protein_store.transform().position());
    EXPECT_TRUE(in_group(*ants[3]));
    // Four scouts less the three with a load.
    EXPECT_EQ(commander.group_size(), 1);
}

TEST_F(CommanderOrders, LooseDirtWithinOneHundredFiftyUnitsOfTheAntIsCarriedWithoutAMarker) {
    nest_group(2);
    // The pieces are laid out along z from the first ant, whose distances are therefore exactly
    // the offsets below.
    const Vec3 at = ants[0]->transform().position();
    SceneObject& too_far = item("Dirt", at + Vec3{0, 0, 150.5f});
    SceneObject& reserved = item("Dirt", at + Vec3{0, 0, 10});
    reserved.get<Grabable_Object>()->is_reservated = true;
    SceneObject& reachable = item("Dirt", at + Vec3{0, 0, 149.5f});
    SceneObject& second = item("Dirt", at + Vec3{0, 0, 5});
    // List order decides, not nearness. The first ant passes the piece at 150.5, the empty entry
    // and the reserved one at 10, then takes the one at 149.5 although another lies only 5 units
    // away. That one is left for the second ant.
    colony.dirt_pices = {&too_far, nullptr, &reserved, &reachable, &second};
    ASSERT_TRUE(press("Order Carry Dirt"));
    // No frame runs between the press and this check, so the order itself makes the piece the
    // ant's load.
    EXPECT_EQ(ants[0]->current_object_in_mandibula.get(), &reachable) << "the far and the taken piece are passed over";
    EXPECT_EQ(ants[1]->current_object_in_mandibula.get(), &second);
    EXPECT_FALSE(has_marker(*ants[0]));
    EXPECT_EQ(commander.group_size(), 0);
}

TEST_F(CommanderOrders, DiggingSendsAntsWithinOneHundredFiftyUnitsOfTheCurrentBlock) {
    nest_group(3);
    // No block yet: nobody goes.
    ASSERT_TRUE(press("Order Dig"));
    EXPECT_EQ(commander.group_size(), 3);

    // Exactly 150 units from the first ant, which still counts as within reach.
    SceneObject& wall = place("Wall Block", ants[0]->transform().position() + Vec3{0, 0, 150.0f});
    // The end point lies 10 units nearer to the ants than the wall. The second ant will be 141
    // units from it but 151 from the wall, so its refusal shows that the distance runs to the wall
    // itself.
    SceneObject& end = place("End", wall.transform().position() + Vec3{0, 0, -10.0f});
    DirtBlock& block = wall.add<DirtBlock>();
    block.end_pos = &end;
    colony.current_dirt_block = &block;
    frames(1);
    ants[1]->transform().set_position(ants[0]->transform().position() + Vec3{0, 0, -1.0f});  // 151 units away
    // Five units from the wall, so distance can't be what keeps this ant back.
    ants[2]->transform().set_position(wall.transform().position() + Vec3{0, 0, -5.0f});
    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Caste Nest Ants"));
    ASSERT_TRUE(press("Order Dig"));
    EXPECT_EQ(ants[0]->grub_object.get(), &wall);
    EXPECT_TRUE(has_marker(*ants[0]));
    EXPECT_FALSE(ordered(*ants[1])) << "too far, and the repetitions wait on it";
    EXPECT_FALSE(ordered(*ants[2])) << "though it is near, it waits behind the far one";
    EXPECT_TRUE(engine.log().contains("Digging left: 100"));

    // The colony still refers to the block when its object is destroyed. After the frame the order
    // has to see that there is nothing left to dig.
    scene.destroy(wall);
    frames(1);
    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Caste Nest Ants"));
    ASSERT_TRUE(press("Order Dig"));
    EXPECT_FALSE(ordered(*ants[1])) << "a block dug away sends nobody";
}

TEST_F(CommanderOrders, OnlyTheFirstLivingAntFeedsTheQueenAndOnlyWithAQueenAndFood) {
    nest_group(3);
    ASSERT_TRUE(press("Order Feed Queen"));
    EXPECT_EQ(commander.group_size(), 3) << "no stored food: nobody goes";

    stock_food(1);
    // No frame runs after the death, so the dead ant can still stand in the group, ahead of the
    // living ones, and the order has to skip it.
    ants[0]->Die();  // dead within this frame: passed over
    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Caste Nest Ants"));
    ASSERT_TRUE(press("Order Feed Queen"));
    EXPECT_TRUE(ordered(*ants[1]));
    // The order reserves the piece at once, which keeps a later order from promising it to another
    // ant.
    EXPECT_TRUE(colony.food[0]->get<Grabable_Object>()->is_reservated);
    EXPECT_FALSE(ordered(*ants[2]));
    frames(1);

    // Fresh food, as the first piece is reserved; now the queen is the only thing missing.
    stock_food(1);
    scene.destroy(queen_body);
    frames(1);
    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Caste Nest Ants"));
    ASSERT_TRUE(press("Order Feed Queen"));
    EXPECT_FALSE(ordered(*ants[2])) << "no queen: nobody goes";
    // Of the three, one died and one went to feed the queen.
    EXPECT_EQ(commander.group_size(), 1);
}

TEST_F(CommanderOrders, PatrolHereSendsEachAntAroundItselfAndStopsOnesAlreadyPatrolling) {
    nest_group(2);
    // The second ant is put into a running patrol by hand, plan and state both, since no frame
    // runs here to bring it there.
    ants[1]->partrol(5.0f, {0, 5, 0});
    ants[1]->state = ST_PATROL;
    // Makes the first ant a follower, so that the check below can show that the patrol order ends
    // the following.
    ants[0]->is_called_to_follow_player(&me.object());
    ASSERT_TRUE(press("Order Patrol"));
    EXPECT_EQ(ants[0]->current_center_pos, ants[0]->transform().position());
    EXPECT_FLOAT_EQ(ants[0]->current_range, 20.0f);
    EXPECT_FALSE(ants[0]->is_following_player) << "a patrol is not following";
    EXPECT_EQ(ants[1]->state, ST_STOP) << "a patrolling ant is stopped instead";
    EXPECT_EQ(commander.group_size(), 2) << "patrolling ants stay in the group";
    EXPECT_FALSE(commander.ant_commander_menue->active_self());
}

TEST_F(CommanderOrders, GuardsOfTheQueenAndTheEntranceLeaveTheGroup) {
    // The scout is gathered along with the two nest workers and serves as the one who must not go.
    Ant_Brain& scout = ant_at(1.0f);
    nest_group(2);
    ASSERT_TRUE(press("Order Guard Queen"));
    for (Ant_Brain* a : ants) {
        EXPECT_EQ(a->current_center_pos, queen_body.transform().position());
        EXPECT_FLOAT_EQ(a->current_range, 3.0f);
        EXPECT_FALSE(in_group(*a));
    }
    EXPECT_TRUE(in_group(scout)) << "only the chosen caste went";
    EXPECT_EQ(label(commander.btn_text), "1");

    ASSERT_TRUE(press("Commander Group Button"));
    // No caste button is pressed this time: with the menu newly opened, the order reaches the
    // scout that is left.
    ASSERT_TRUE(press("Order Guard Entrance"));
    EXPECT_EQ(scout.current_center_pos, colony.nest_entrance_pos);
    EXPECT_FLOAT_EQ(scout.current_range, 10.0f);
    EXPECT_EQ(commander.group_size(), 0);
}

// A soldier stands in its caste's list too: sent off through one list, it leaves the other.
TEST_F(CommanderOrders, ASoldierSentThroughTheSoldiersListLeavesTheGroup) {
    // The third argument makes a soldier of it while its caste stays nest worker, so it is listed
    // under both.
    Ant_Brain& soldier = ant_at(2.0f, CASTE_NEST_WORKER, true);
    Ant_Brain& worker = ant_at(3.0f, CASTE_NEST_WORKER);
    gather_and_open_orders();
    ASSERT_TRUE(press("Caste Soldiers"));
    ASSERT_TRUE(press("Order Guard Queen"));
    EXPECT_FALSE(in_group(soldier));
    EXPECT_TRUE(in_group(worker));

    Ant_Brain& second = ant_at(4.0f, CASTE_NEST_WORKER, true);
    Ant_Brain& male = male_at(5.0f);
    stock_food(1);
    frames(1);
    // The new soldier and the male were placed after the first gathering; this press takes them
    // into the group.
    ASSERT_TRUE(press("Commander More Button"));
    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Caste Males"));
    ASSERT_TRUE(press("Order Feed Queen"));
    EXPECT_TRUE(ordered(male));
    EXPECT_FALSE(in_group(male)) << "also out of the nest ants' list it stood in";
    EXPECT_TRUE(in_group(second));
}

TEST_F(CommanderOrders, GuardingWithoutAQueenSendsNobodyAndKeepsTheGroup) {
    nest_group(2);
    // Only the death is set off and no frame follows, so the order has to ask whether the queen
    // lives and not just whether the colony has one.
    queen_body.get<Ant_Brain>()->Die();
    ASSERT_TRUE(press("Order Guard Queen"));
    EXPECT_EQ(commander.group_size(), 2);
    for (Ant_Brain* a : ants) EXPECT_FALSE(ordered(*a));
}

// Before a caste is chosen again after a regrouping, and with dead or destroyed ants, orders reach
// nobody and leave nothing behind.
TEST_F(CommanderOrders, OrdersToNobodyDoNothing) {
    // Food and a larva far from its chamber are at hand, so any order that goes wrong would have
    // something to reserve or move.
    stock_food(3);
    larva({90, 5, 90}, 0.2f);
    frames(1);
    nest_group(3);
    // Two ways to be gone: this ant's object is destroyed and a frame passes, while the other two
    // die just before the order.
    scene.destroy(ants[0]->object());
    frames(1);
    ants[1]->Die();
    ants[2]->Die();
    ASSERT_TRUE(press("Order Feed Larvae"));
    ASSERT_TRUE(press("Commander Group Button"));
    EXPECT_FALSE(commander.ant_commander_menue->active_self()) << "an empty group opens no menu";
    EXPECT_EQ(commander.group_size(), 0);
    EXPECT_TRUE(commander.commandedAnts.empty()) << "no empty entries kept";
    // An order that reserved food before looking for an ant would leave a piece taken here.
    for (const Ref<SceneObject>& f : colony.food) EXPECT_FALSE(f->get<Grabable_Object>()->is_reservated);
    frames(1);

    // A fresh group, regrouped by "fewer": the next order reaches nobody until a caste is chosen.
    ants.clear();
    for (int i = 0; i < 2; ++i) ants.push_back(&ant_at(3.0f + static_cast<float>(i), CASTE_NEST_WORKER));
    frames(1);
    // The commander is called directly from here on, since a button press would also choose a
    // caste or open the menu.
    commander.get_in_neabour_ants(20);
    commander.filter_by_caste();
    commander.feed_larave();
    commander.transport_larave();
    commander.feed_queen();
    commander.partol_here();
    // A caste with no members, chosen anyway.
    commander.current_ant_caste(2);
    commander.protect_nest_entrance();
    commander.current_ant_caste(0);
    commander.feed_larave();
    for (Ant_Brain* a : ants) {
        EXPECT_FALSE(ordered(*a));
        // An order that reaches nobody must not cost the group a member either.
        EXPECT_TRUE(in_group(*a));
    }
}

}  // namespace
}  // namespace fm::test
