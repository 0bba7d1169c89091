// A hunter bites one prey at a time: ants coming up while it holds one do not take it over, or a
// crowd around an insect would share its bite and none would die.

#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"

namespace fm {
namespace {

struct InsectPrey : test::InsectWorld, ::testing::Test {};

TEST_F(InsectPrey, ANewcomerTakesOverOnlyWhenTheHuntersPreyIsOutOfReachOrDead) {
    struct Case {
        const char* what;
        bool player;     // the first prey is the player's ant, else an ant
        Vec3 first_at;   // the insect stands at (40, 5, 50) and bites up to 4 units
        bool first_dies;
        bool taken_over;
    };
    for (const Case& c : {Case{"an ant in its bite", false, {43, 5, 50}, false, false},
                          Case{"the player's ant in its bite", true, {43, 5, 50}, false, false},
                          Case{"an ant out of reach", false, {60, 5, 50}, false, true},
                          Case{"an ant that died", false, {43, 5, 50}, true, true}}) {
        Insect_Brain& insect = make_insect({40, 5, 50});
        SceneObject& first = c.player ? make_player(c.first_at).object() : make_ant(c.first_at, CASTE_SCOUT, false).object();
        SceneObject& newcomer = make_ant({37, 5, 50}, CASTE_SCOUT, false).object();
        frames(1);
        insect.ant_brain->Detect_enemy(first);
        frames(2);
        ASSERT_EQ(insect.state, ST_ATTACK_ENEMY) << c.what;
        if (c.first_dies) {
            first.get<Ant_Brain>()->Die();
            frames(1);
        }
        insect.ant_brain->Detect_enemy(newcomer);
        frames(1);
        EXPECT_EQ(insect.current_enemy.get(), c.taken_over ? &newcomer : &first) << c.what;
        scene.destroy(insect.object());
        scene.destroy(first);
        scene.destroy(newcomer);
        frames(1);
    }
}

}  // namespace
}  // namespace fm
