// The statistics and nest panels count what the colony and the nest hold now: living ants by
// caste with the queen as the extra one, larvae and pupae split at the pupa's growth, eggs, the
// stored food without destroyed pieces, the kills, and the nest's pieces by state and kind.

#include <gtest/gtest.h>

#include "agents/larva_brain.hpp"
#include "command/colony_window_fixture.hpp"
#include "nest/chamber.hpp"

namespace fm::test {
namespace {

struct Statistics : ::testing::Test, ColonyWindowWorld {
    SceneObject& thing(const char* name) { return scene.create(name); }
    SceneObject& larva(float growth) {
        SceneObject& o = thing("Larva");
        o.add<Larva_Brain>().growth = growth;
        return o;
    }
    // A nest piece as the nest view knows it; switched off, so that it stays out of the ground.
    void piece(bool finished, bool chamber) {
        SceneObject& o = thing(chamber ? "Chamber" : "Tunnel");
        o.set_active(false);
        Chamber& c = o.add<Chamber>();
        c.is_active = finished;
        c.is_chamber = chamber;
        nest.chmaber_list.push_back(&o);
    }
};

TEST_F(Statistics, CountLivingAntsBroodStoresAndKills) {
    ants(3, 2);
    ant(CASTE_SCOUT, true);
    ant(CASTE_SCOUT).is_dead = true;
    scene.destroy(ant(CASTE_NEST_WORKER).object());
    colony.male_ant.push_back(&ant(CASTE_NEST_WORKER));
    for (int i = 0; i < 2; ++i) colony.queen_ant.push_back(&ant(CASTE_NEST_WORKER));
    colony.nest_ant.resize(3);  // the last three joined the nest ants too

    colony.larva = {&larva(0.2f), &larva(0.95f), &larva(0.9f), &thing("Larva without record"), &larva(0.1f)};
    scene.destroy(*colony.larva.back());
    for (int i = 0; i < 2; ++i) thing("Egg").set_tag("egg");
    colony.apple_list = {&thing("Apple piece"), &thing("Apple piece")};
    scene.destroy(*colony.apple_list[0]);
    colony.berry_list = {&thing("Berry")};
    colony.protein_list = {&thing("Insect protein"), &thing("Insect protein"), &thing("Insect protein")};
    colony.killed_insect = {1, 2, 0, 0, 3, 0, 4};
    piece(true, true);
    piece(false, false);
    frames(1);

    ASSERT_TRUE(press("Colony Button"));
    const struct {
        const char* name;
        const char* text;
    } shown[] = {{"Stat Queens", "1 Queen"},
                 {"Stat Ants", "7 Ants"},
                 {"Stat Scouts", "3 Scout Ants"},
                 {"Stat Soldiers", "1 Soldiers"},
                 {"Stat Nest Ants", "2 Nest Ants"},
                 {"Stat Males", "1 Males"},
                 {"Stat Princesses", "2 Inftl. Queens"},
                 {"Stat Larvae", "2 Larvae"},
                 {"Stat Pupae", "2 Pupae"},
                 {"Stat Eggs", "2 Eggs"},
                 {"Stat Nest Pieces", "2 Nest Chambers"},
                 {"Stat Food", "5"},
                 {"Stat Carbs", "1 Carbs"},
                 {"Stat Berries", "1 Berries"},
                 {"Stat Protein", "3 Protein"},
                 {"Kills Mantis", "1"},
                 {"Kills Spider", "2"},
                 {"Kills Scorpion", "0"},
                 {"Kills Wasp", "0"},
                 {"Kills Ladybug", "3"},
                 {"Kills Enemy ant", "0"},
                 {"Kills All kinds", "10"}};
    for (const auto& s : shown) EXPECT_EQ(label(s.name), s.text) << s.name;
    EXPECT_EQ(colony.apple_list.size(), 1u) << "the stores are cleaned of destroyed pieces";
}

TEST_F(Statistics, TheNestPanelCountsPiecesByStateAndKind) {
    piece(true, true);
    piece(true, false);
    piece(false, true);
    piece(true, true);
    piece(false, false);
    SceneObject& deleted = thing("Deleted piece");
    deleted.add<Chamber>();
    nest.chmaber_list.push_back(&deleted);
    scene.destroy(deleted);
    frames(1);
    ASSERT_TRUE(press("Colony Button"));
    ASSERT_TRUE(press("Nest Tab"));
    EXPECT_EQ(label("Nest Parts"), "5 Nest Parts");
    EXPECT_EQ(label("Nest Finished"), "3 Finished Parts");
    EXPECT_EQ(label("Nest Unfinished"), "2 Unfinished Parts");
    EXPECT_EQ(label("Nest Chambers"), "3 Chambers");
    EXPECT_EQ(label("Nest Tunnels"), "2 Tunnels");
}

}  // namespace
}  // namespace fm::test
