/*
 * Checks the samples that a colony's history takes every 10 seconds of game time. Each look counts
 * the living entries of the colony's lists and adds the ants lost since the look before to a
 * running total of deaths. The helpers fill those lists directly with creatures whose brains are
 * switched off, so the numbers change only when a test changes them. A restored sample sets the
 * time and the totals from which the history goes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
#include "engine/fixture.hpp"

namespace fm {
namespace {

// A colony whose creatures stand still: only what the lists hold matters to its history.
struct History : test::EngineFixture, ::testing::Test {
    AntColony& colony = scene.create("Colony").add<AntColony>();
    ColonyHistory& history = colony.object().add<ColonyHistory>();

    void SetUp() override { history.colony = &colony; }

    Ref<Ant_Brain> ant(std::vector<Ref<Ant_Brain>>& list, bool soldier = false) {
        Ant_Brain& a = scene.create("Ant").add<Ant_Brain>();
        a.set_enabled(false);
        a.is_soldier = soldier;
        list.push_back(&a);
        return &a;
    }
    Ref<SceneObject> piece(std::vector<Ref<SceneObject>>& list) {
        SceneObject& o = scene.create("Piece");
        list.push_back(&o);
        return &o;
    }
    // Only the growth decides how the creature is counted: in the first test 0.2 counts as a larva
    // and 0.95 as a pupa, though both are in the larva list.
    void larva(float growth) {
        SceneObject& o = scene.create("Larva");
        Larva_Brain& l = o.add<Larva_Brain>();
        l.set_enabled(false);
        l.growth = growth;
        colony.larva.push_back(&o);
    }
    const HistorySample& last() { return history.samples().back(); }
};

TEST_F(History, LooksEvery10SecondsAtTheAntsBroodFoodAndKillsWithoutTouchingTheLists) {
    for (int i = 0; i < 3; ++i) ant(colony.fouragier_ant);
    ant(colony.fouragier_ant, true);
    ant(colony.nest_ant);
    // This ant is dead before the first look, so it is left out of the nest ants and is not
    // counted as a death either: the expected deaths are 0.
    ant(colony.nest_ant)->is_dead = true;  // its entry stays in the list
    ant(colony.male_ant);
    ant(colony.queen_ant);
    std::vector<Ref<Ant_Brain>> queens;
    // The queen goes into a list of the test's own, so she is not also counted among the young
    // queens of queen_ant.
    colony.ant_queen = &ant(queens)->object();
    for (int i = 0; i < 2; ++i) scene.create("Egg").set_tag("egg");
    larva(0.2f);
    larva(0.95f);
    piece(colony.apple_list);
    piece(colony.apple_list);
    scene.destroy(*piece(colony.apple_list));  // gone: the entry stays until a rule cleans up
    piece(colony.protein_list);
    // The kills are the sum over the kinds of insect: 1 + 2 + 3 = 6.
    colony.killed_insect = {1, 2, 0, 0, 3, 0, 0};

    // 35 seconds hold the looks at 10, 20 and 30; the fourth is not yet due.
    seconds(35.0);
    ASSERT_EQ(history.samples().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(history.samples()[i].time, 10.0 * static_cast<double>(i + 1));
    const HistorySample& s = last();
    const std::vector<std::pair<HistoryCount, int>> expected{
        {HistoryCount::scouts, 3}, {HistoryCount::soldiers, 1}, {HistoryCount::nest_ants, 1}, {HistoryCount::males, 1},
        {HistoryCount::young_queens, 1}, {HistoryCount::queens, 1}, {HistoryCount::eggs, 2}, {HistoryCount::larvae, 1},
        {HistoryCount::pupae, 1}, {HistoryCount::carbs, 2}, {HistoryCount::berries, 0}, {HistoryCount::protein, 1},
        {HistoryCount::deaths, 0}, {HistoryCount::kills, 6}};
    for (const auto& [count, n] : expected) EXPECT_EQ(s[count], n) << history_count_name(count);
    EXPECT_EQ(colony.apple_list.size(), 3u);
    EXPECT_EQ(colony.nest_ant.size(), 2u);
}

TEST_F(History, DeathsCountTheAntsThatDiedOrWentSinceTheLastLookOnce) {
    const Ref<Ant_Brain> starving = ant(colony.fouragier_ant);
    const Ref<Ant_Brain> eaten = ant(colony.nest_ant);
    const Ref<Ant_Brain> moved = ant(colony.nest_ant);
    ant(colony.male_ant);
    seconds(10.0);
    ASSERT_EQ(history.samples().size(), 1u);
    starving->is_dead = true;
    scene.destroy(eaten->object());
    // Changing caste moves an ant between lists: it has not died.
    colony.nest_ant.pop_back();
    colony.fouragier_ant.push_back(moved);
    seconds(10.0);
    EXPECT_EQ(last()[HistoryCount::deaths], 2);
    seconds(10.0);
    // The total stays at 2 although the dead ant is still in its list, so one death is not counted
    // again at each look.
    EXPECT_EQ(last()[HistoryCount::deaths], 2);
    EXPECT_EQ(last()[HistoryCount::queens], 0) << "a colony without its queen";
}

TEST_F(History, ARestoredLookContinuesTheHistoryFromItsTime) {
    HistorySample saved;
    saved.time = 600.0;
    saved[HistoryCount::deaths] = 5;
    saved[HistoryCount::scouts] = 40;
    ASSERT_TRUE(history.restore(saved));
    const Ref<Ant_Brain> a = ant(colony.fouragier_ant);
    // The ant must be seen alive at 610 before it dies; its death is then added to the restored 5.
    seconds(10.0);
    ASSERT_EQ(history.samples().size(), 2u);
    EXPECT_DOUBLE_EQ(last().time, 610.0);
    a->is_dead = true;
    seconds(10.0);
    EXPECT_EQ(last()[HistoryCount::deaths], 6);
    HistorySample earlier;
    earlier.time = 300.0;
    // A sample older than the last one is refused and the history keeps its three: 600, 610 and
    // 620.
    EXPECT_FALSE(history.restore(earlier));
    EXPECT_EQ(history.samples().size(), 3u);
}

}  // namespace
}  // namespace fm
