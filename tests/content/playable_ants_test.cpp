/*
 * Checks that the species list holds three distinctly named entries with positive body scales, and
 * that species indices map to game scene numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/playable_ants.hpp"

namespace fm::content {
namespace {

TEST(Species, ThreeNamedSpeciesEachWithItsOwnLookAndScene) {
    auto list = species_list();
    ASSERT_EQ(list.size(), 3u);
    std::set<std::string_view> names;
    for (const Species& s : list) {
        EXPECT_FALSE(s.name.empty());
        names.insert(s.name);
        for (float scale : {s.proportions.head, s.proportions.thorax, s.proportions.abdomen, s.proportions.leg_length})
            EXPECT_GT(scale, 0.0f) << s.name;
    }
    // The set drops duplicates, so equal sizes mean that no two species share a name.
    EXPECT_EQ(names.size(), list.size());
    EXPECT_FALSE(list[0].colours.thorax == list[1].colours.thorax);
    EXPECT_EQ(game_scene_of_species(0), 2);
    EXPECT_EQ(game_scene_of_species(2), 4);
}

}  // namespace
}  // namespace fm::content
