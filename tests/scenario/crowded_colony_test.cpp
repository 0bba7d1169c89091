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
    // They come out on the apron as a new colony does and find their own way into the nest.
    ASSERT_EQ(content::add_colony_ants(scene, many_ants, content::AntSpread::entrance), many_ants);
    ASSERT_GE(colony->fouragier_ant.size() + colony->nest_ant.size(), static_cast<std::size_t>(many_ants));

    // All at once: a spider at the entrance, a hungry larva in its chamber with a piece in the
    // store for it, and the scouts spread over their range.
    ASSERT_NE(content::place_template(scene, "Spider", colony->nest_entrance_pos + Vec3{0.0f, 0.0f, 30.0f}), nullptr);
    SceneObject* placed = content::place_template(scene, "Larva", colony->larva_chamber->transform().position());
    ASSERT_NE(placed, nullptr);
    const Ref<Larva_Brain> larva = placed->get<Larva_Brain>();
    larva->food = 0.0f;
    SceneObject* stored = content::place_template(scene, "Apple Piece", colony->food_chamber->transform().position());
    ASSERT_NE(stored, nullptr);
    colony->food.push_back(stored);
    colony->apple_list.push_back(stored);
    const Ref<SceneObject> ours = stored;

    // A piece the scouts brought lies in the store until someone eats it: look twice a second.
    bool foraged = false;
    const auto fought = [&] { return colony->killed_insect[1] > 0; };
    const auto fed = [&] { return larva && larva->food > 0.0f; };
    for (int i = 0; i < 360 && !(foraged && fought() && fed()); ++i) {
        seconds(0.5);
        for (const Ref<SceneObject>& piece : colony->food) foraged = foraged || (piece && piece != ours);
    }
    EXPECT_TRUE(foraged) << "no scout brought a piece to the food store within three minutes";
    EXPECT_TRUE(fought()) << "the spider still lives after three minutes";
    EXPECT_TRUE(fed()) << "no nest worker fed the larva within three minutes";
}

}  // namespace
}  // namespace fm
