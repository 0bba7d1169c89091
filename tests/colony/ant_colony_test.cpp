/*
 * Checks how the colony keeps its lists of objects and its two positions. The lists hold
 * references that turn empty when their object is destroyed, and such entries stay until an update
 * call removes them. Consuming food touches the general list and at most one typed list. The
 * positions are read when the component starts, so the test sets the entrance before the first
 * frame.
 */
#include <gtest/gtest.h>

#include "colony/ant_colony.hpp"
#include "engine/fixture.hpp"

namespace fm {
namespace {

struct Colony : test::EngineFixture, ::testing::Test {
    AntColony& colony = scene.create("colony").add<AntColony>();
    Ref<SceneObject> piece(const char* name) { return &scene.create(name); }
};

TEST_F(Colony, ConsumingRemovesOneEntryFromFoodAndTheFirstTypedListHoldingIt) {
    auto apple = piece("Apple piece"), berry = piece("Berry");
    // The apple is in the food list twice and in two typed lists. One call takes the first food
    // entry and the apple_list entry, and leaves the rest.
    colony.food = {apple, berry, apple};
    colony.apple_list = {apple};
    colony.berry_list = {berry};
    colony.protein_list = {apple};
    colony.remove_food_from_colony(apple);
    EXPECT_EQ(colony.food, (std::vector<Ref<SceneObject>>{berry, apple}));  // released twice: one left
    EXPECT_TRUE(colony.apple_list.empty());
    EXPECT_EQ(colony.protein_list.size(), 1u);  // only the first typed list that held it
    // A piece that no typed list holds must leave those lists alone.
    auto loose = piece("Dirt");
    colony.food.push_back(loose);
    colony.remove_food_from_colony(loose);
    EXPECT_EQ(colony.berry_list.size(), 1u);
}

TEST_F(Colony, CleaningDropsEmptyEntriesOfDestroyedObjectsKeepingOrder) {
    auto a = piece("a"), b = piece("b"), c = piece("c"), d = piece("d");
    colony.larva = {a, b, c, d};
    colony.food = {a, b, c};
    // The two destroyed objects are neighbours in the list, which would catch a clean-up that
    // skips the entry after each one it removes.
    scene.destroy(*b);
    scene.destroy(*c);
    frames(1);
    EXPECT_EQ(colony.larva.size(), 4u);  // readers skip empty entries until cleaned
    colony.update_larva_list();
    colony.update_food_lists();
    EXPECT_EQ(colony.larva, (std::vector<Ref<SceneObject>>{a, d}));
    EXPECT_EQ(colony.food, (std::vector<Ref<SceneObject>>{a}));
}

TEST_F(Colony, RemovingDirtEmptiesTheListAndLeavesThePiecesWhereTheyLie) {
    colony.remove_dirt();
    EXPECT_TRUE(colony.dirt_pices.empty()) << "an empty list stays empty";
    auto first = piece("Dirt"), second = piece("Dirt");
    colony.update_dirt(first);
    colony.update_dirt(second);
    ASSERT_EQ(colony.dirt_pices, (std::vector<Ref<SceneObject>>{first, second}));
    colony.remove_dirt();
    EXPECT_TRUE(colony.dirt_pices.empty());
    frames(1);
    EXPECT_TRUE(first && second) << "only the list is emptied";
}

TEST_F(Colony, TakesNestAndEntrancePositionsWhenItStarts) {
    EXPECT_EQ(colony.nest_pos, Vec3(481, 113, 18));
    auto& entrance = scene.create("entrance");
    entrance.transform().set_position({481, 120, 18});
    colony.nest_entrance = &entrance;
    frames(1);
    EXPECT_EQ(colony.nest_entrance_pos, Vec3(481, 120, 18));
    EXPECT_EQ(colony.nest_pos, Vec3(481, 113, 18));  // no nest set: the default stays
}

}  // namespace
}  // namespace fm
