// Ants that go for one insect take their places around it side by side instead of walking into
// each other: the crowd keeps them apart on the way in and where they stand and bite.

#include <gtest/gtest.h>

#include <vector>

#include "agents/insect_fixture.hpp"

namespace fm {
namespace {

struct FightSpacing : test::InsectWorld, ::testing::Test {};

TEST_F(FightSpacing, AntsComingUpInTwoFilesSurroundThePreyWithoutPilingUp) {
    build_navmesh();
    Insect_Brain& insect = make_insect({50, 5, 50});
    insect.damge_faktor = 0.0f;  // it turns on its prey, but the fight lasts
    std::vector<Ref<Ant_Brain>> ants;
    // Two files of ants, each on one line towards the insect.
    for (int i = 0; i < 14; ++i) {
        const float back = 2.0f * static_cast<float>(i / 2);
        Ant_Brain& a = make_ant(i % 2 == 0 ? Vec3{35.0f - back, 5, 50} : Vec3{50, 5, 65.0f + back}, CASTE_SCOUT, true);
        a.object().add<NavAgent>().radius = 0.6f;
        a.min_attack_dist = 2.7f;
        ants.push_back(&a);
    }
    frames(2);
    for (const Ref<Ant_Brain>& a : ants) a->ant_brain->Detect_enemy(insect.object());
    float closest = 1e9f;
    for (int f = 0; f < 8 * 60; ++f) {
        frames(1);
        if (f < 4 * 60) continue;  // they have come up
        for (std::size_t i = 0; i < ants.size(); ++i)
            for (std::size_t j = i + 1; j < ants.size(); ++j)
                closest = std::min(closest, glm::distance(ants[i]->transform().position(), ants[j]->transform().position()));
    }
    int biting = 0;
    for (const Ref<Ant_Brain>& a : ants) {
        EXPECT_EQ(a->state, ST_ATTACK_ENEMY);
        biting += glm::distance(a->transform().position(), insect.transform().position()) <= a->min_attack_dist ? 1 : 0;
    }
    // The crowd lets two bodies come to the sum of their radii, and keeps them there.
    EXPECT_GE(closest, 1.1f) << "ants inside each other";
    EXPECT_GE(biting, 8) << "most reach the prey; the rest wait behind them";
    EXPECT_LT(insect.health_level, 1.0f) << "they bite";
}

}  // namespace
}  // namespace fm
