/*
 * Builds a queen by hand from her parts and lets simulated time pass to check egg laying, her
 * answer to an enemy and the order to move into the nest. Laying is driven by her energy: a needs
 * check that finds her free lays an egg, costs her 0.2 and sends a message, and at zero or below
 * she lays no more until fed. The tests either wait for such a check or set her state, plan and
 * timers so that one falls due. Messages count the eggs laid over time, while the tag search
 * counts those lying in the scene now.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "agents/ant_behaviour_queen.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/egg.hpp"
#include "player/info.hpp"

namespace fm {
namespace {

struct Queen : test::AgentWorld, ::testing::Test {
    Info& messages = scene.create("Info").add<Info>();
    SceneObject& egg_template = scene.create("Egg");
    Ant_Queen_Brain* queen = nullptr;

    void SetUp() override {
        egg_template.set_tag("egg");
        egg_template.add<Egg>();
        // The template has the egg tag too. It is inactive, and eggs() is expected to be 1 after
        // one laying, so it must not be counted.
        egg_template.set_active(false);
        SceneObject& body = scene.create("Queen");
        body.transform().set_position({50, 5, 10});
        body.add<Animator>();
        body.add<Animator_Object>();
        body.add<Ant_Behaviour_Queen>();
        queen = &body.add<Ant_Queen_Brain>();
        queen->colony = &colony;
        queen->terrain = &terrain;
        queen->egg = &egg_template;
        queen->abdomen = &scene.create("Abdomen", &body);
        queen->msg_system = &messages;
        queen->set_caste(1, true);
        queen->is_updating = true;
        SceneObject& wings = scene.create("Wings", &body);
        queen->wing = &wings;
    }
    // Laid eggs hatch (here into nothing) and go: count the laying messages instead.
    long eggs_laid() const { return std::count(messages.current_message_list.begin(), messages.current_message_list.end(), 2); }
    std::size_t eggs() const { return scene.find_all_with_tag("egg").size(); }
};

TEST_F(Queen, LaysWhileSheHasEnergyAndStopsAtNone) {
    queen->remove_wings();
    EXPECT_FALSE(queen->wing->active_self());
    // She lays at a needs check that finds her between two sleeps.
    for (int i = 0; i < 60 && eggs_laid() == 0; ++i) seconds(1.0);
    // The loop above ends at the laying message; the egg must still be there a second and a half
    // later.
    seconds(1.5);
    EXPECT_EQ(eggs(), 1u) << "an egg lies where she laid it";
    seconds(200.0);
    // Five eggs from full energy, each 0.2 on top of the slow needs loss; then no more.
    EXPECT_EQ(eggs_laid(), 5);
    // Five eggs at 0.2 use up the full 1.0, and the needs loss comes on top, so she ends at zero
    // or just under it.
    EXPECT_LE(queen->enegy_level, 0.0f);
    seconds(100.0);
    EXPECT_EQ(eggs_laid(), 5);
    queen->enegy_level = 1.0f;  // fed
    seconds(40.0);
    EXPECT_GT(eggs_laid(), 5);
}

// The energy is compared with zero before the egg and not with its price: 0.05 is enough to lay,
// and 0.05 - 0.2 leaves -0.15.
TEST_F(Queen, WithLittleEnergyLeftSheStillLaysAndGoesBelowZero) {
    frames(1);
    queen->enegy_level = 0.05f;
    queen->state_list.clear();
    queen->state = ST_WAIT;  // idle with nothing queued: not busy
    queen->timer = 100.0f;
    // Makes the needs check due at once instead of after its normal interval.
    queen->update_params_timer = 0.0f;
    seconds(2.0);
    EXPECT_EQ(eggs(), 1u);
    EXPECT_NEAR(queen->enegy_level, -0.15f, 0.016f) << "less the needs step that found her free";
}

TEST_F(Queen, IgnoresAnEnemyWhileBusyAndFightsItOtherwise) {
    SceneObject& insect = scene.create("Insect");
    frames(1);
    queen->stop();
    queen->Sleep(10.0f);
    // Being busy takes a step still in the plan besides a running state, hence a second sleep
    // behind the first.
    queen->Sleep(4.0f);
    frames(2);
    ASSERT_TRUE(queen->is_busy());
    queen->ant_brain->Detect_enemy(insect);
    EXPECT_EQ(queen->state, ST_SLEEP);
    // Without a plan she is not busy, although her state is still sleep.
    queen->state_list.clear();
    queen->ant_brain->Detect_enemy(insect);
    EXPECT_EQ(queen->state_list, (std::vector<std::int32_t>{ST_ATTACK_ENEMY}));
}

TEST_F(Queen, PlacedInTheNestViewSheWalksThere) {
    frames(1);
    queen->call_for_new_queen_pos({60, 5, 12});
    EXPECT_EQ(queen->state, ST_STOP);
    // The walk waits in the queue behind the stop state, with its arrival distance kept in a list
    // of its own.
    EXPECT_EQ(queen->state_list, (std::vector<std::int32_t>{ST_GO_TO}));
    EXPECT_EQ(queen->navigate_dist_list.back(), 5.0f);
}

}  // namespace
}  // namespace fm
