// A colony grown to thousands of ants still lives as a small one: scouts bring food home, the ants
// kill an insect at the entrance, and a nest worker feeds a hungry larva.

#include <gtest/gtest.h>

#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "content/extra_ants.hpp"
#include "content/placement.hpp"
#include "scenario/game_fixture.hpp"

namespace fm {
namespace {

// Twenty times a new game's colony, and more agents than a crowd of 2,048 holds. Ten thousand
// ants (bench/scale_bench) would cost minutes of test time a run at what the crowd's steering
// costs now; under AddressSanitizer, which makes every frame ten times as dear, a quarter.
#if defined(__SANITIZE_ADDRESS__)
constexpr int many_ants = 500;
#else
constexpr int many_ants = 2000;
#endif

struct CrowdedColony : test::GameFixture {};

TEST_F(CrowdedColony, ThousandsOfAntsForageFightAndFeed) {
    start_game(3, 5);
    ASSERT_EQ(content::add_colony_ants(scene, many_ants, content::AntSpread::everywhere), many_ants);
    ASSERT_GE(colony->fouragier_ant.size() + colony->nest_ant.size(), static_cast<std::size_t>(many_ants));

    // The scouts spread over their range come upon fruit and bring pieces to the food store.
    for (int i = 0; i < 240 && colony->food.empty(); ++i) seconds(0.5);
    ASSERT_FALSE(colony->food.empty()) << "no piece reached the food store within two minutes";

    // A spider at the entrance is fought and killed.
    ASSERT_NE(content::place_template(scene, "Spider", colony->nest_entrance_pos + Vec3{0.0f, 0.0f, 30.0f}), nullptr);
    for (int i = 0; i < 240 && colony->killed_insect[1] == 0; ++i) seconds(0.5);
    EXPECT_EQ(colony->killed_insect[1], 1) << "the spider is killed within two minutes";

    // A larva that has eaten all it had asks a nest worker, which brings it a stored piece.
    SceneObject* placed = content::place_template(scene, "Larva", colony->larva_chamber->transform().position());
    ASSERT_NE(placed, nullptr);
    const Ref<Larva_Brain> larva = placed->get<Larva_Brain>();
    larva->food = 0.0f;
    for (int i = 0; i < 240 && larva && larva->food <= 0.0f; ++i) seconds(0.5);
    ASSERT_TRUE(larva);
    EXPECT_GT(larva->food, 0.0f) << "no nest worker fed the larva within two minutes";
}

}  // namespace
}  // namespace fm
