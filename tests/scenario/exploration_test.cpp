// The real game scene, headless: scouts explore the surface on both sides of the entrance and
// nobody walks off the map, whatever the seed.

#include <gtest/gtest.h>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/scene.hpp"
#include "scenario/game_fixture.hpp"

namespace fm {
namespace {

struct Exploration : test::SeededGame {};

TEST_P(Exploration, ScoutsRangeOverBothSidesOfTheEntranceAndStayOnTheTerrain) {
    start_game(1);
    const Vec3 entrance = colony->nest_entrance_pos;
    bool west = false, east = false;
    for (int second = 0; second < 180; ++second) {
        seconds(1.0);
        for (const Ant_Brain* a : scene.find_components<Ant_Brain>()) {
            const Vec3 p = a->transform().position();
            // The nest lies under the terrain's near edge, behind the entrance.
            const bool in_nest = p.z < entrance.z && std::abs(p.x - entrance.x) < 100.0f;
            if (in_nest) continue;
            ASSERT_TRUE(p.x >= 0.0f && p.x <= 1000.0f && p.z >= 0.0f && p.z <= 1000.0f)
                << a->object().name() << " at " << p.x << " " << p.z << " at second " << second;
        }
        for (const Ref<Ant_Brain>& a : colony->fouragier_ant) {
            if (!a) continue;
            const Vec3 p = a->transform().position();
            if (p.z < entrance.z + 25.0f) continue;  // still by the entrance
            west = west || p.x < entrance.x - 10.0f;
            east = east || p.x > entrance.x + 10.0f;
        }
    }
    EXPECT_TRUE(west) << "scouts explore west of the entrance";
    EXPECT_TRUE(east) << "scouts explore east of the entrance";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Exploration, test::scenario_seeds(), test::seed_name);

}  // namespace
}  // namespace fm
