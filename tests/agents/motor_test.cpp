/*
 * Calls an ant's AntCore directly, without going through queued plans, to check biting, walking,
 * picking up, letting go and choosing random targets. The fixture makes one ant and runs a frame,
 * after which core() gives access to its motor. A test sets the fields that steer the next call,
 * such as state_attack and beat_timer, calls the method with a time step of its own, and reads the
 * result back from the ant, the insect, the piece or the colony lists. Since the calls are made by
 * hand, a bite or a step happens at a known moment and exact numbers can be compared.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "agents/insect_brain.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "world/grabable_object.hpp"

namespace fm {
namespace {

struct Motor : test::AgentWorld, ::testing::Test {
    Ant_Brain& ant = make_ant({20, 5, 60}, CASTE_SCOUT, false);
    AntCore& core() { return *ant.ant_core; }
    // One frame takes the ant through its set-up. core() dereferences ant_core without a check, so
    // this has to come before a test body uses it.
    void SetUp() override { frames(1); }
};

TEST_F(Motor, BiteDamageGrowsWithDistanceInsideTheRangeAndCostsEnergy) {
    struct Case {
        bool soldier;
        float damage, energy_after;
    };
    // Damage scales with distance over the 20-unit range: at 10 units a worker deals 0.1 * 10 / 20
    // = 0.05 and a soldier twice that. The worker pays 0.2 energy for the bite, the soldier 0.1.
    for (const Case& c : {Case{false, 0.05f, 0.8f}, Case{true, 0.1f, 0.9f}}) {
        SceneObject& enemy = scene.create("Insect");
        enemy.transform().set_position({30, 5, 60});  // 10 units away, half the bite range
        Insect_Brain& insect = enemy.add<Insect_Brain>();
        frames(1);
        ant.is_soldier = c.soldier;
        ant.enegy_level = 1.0f;
        // Put back after the frame above, which may have moved the ant. The expected damage holds
        // at a distance of exactly 10.
        ant.transform().set_position({20, 5, 60});
        // An attack state of 1 with a run-down beat timer makes the bite fall due in this very
        // call.
        core().state_attack = 1;
        core().beat_timer = 0.0f;
        core().perform_attack(&enemy, 1.0f / 60.0f);
        EXPECT_NEAR(insect.health_level, 1.0f - c.damage, 1e-5f) << "soldier " << c.soldier;
        EXPECT_NEAR(ant.enegy_level, c.energy_after, 1e-5f);
        EXPECT_EQ(core().animate_attack_string, "attack0");
        // The bite winds the timer up again to somewhere between 2 and 5 seconds, so another bite
        // right away needs it reset by hand, as the next test does.
        EXPECT_GE(core().beat_timer, 2.0f);
        EXPECT_LE(core().beat_timer, 5.0f);
        scene.destroy(enemy);
        frames(1);
    }
}

TEST_F(Motor, ATiredAntDealsNothingAndRegainsEnergyUntilItBitesAgain) {
    SceneObject& enemy = scene.create("Insect");
    enemy.transform().set_position({25, 5, 60});
    Insect_Brain& insect = enemy.add<Insect_Brain>();
    frames(1);
    // Makes a bite due and performs it. No frame runs between bites, so the slow loss of energy
    // over time cannot blur the numbers.
    auto bite = [&] {
        core().state_attack = 1;
        core().beat_timer = 0.0f;
        core().perform_attack(&enemy, 0.01f);
    };
    // Bite after bite from 0.05: +0.2 while below 0.5, then a worker's bite at 5 of 20 units
    // deals 0.025 and costs 0.2.
    struct Step {
        float energy_after, health_after;
    };
    ant.enegy_level = 0.05f;
    // The third step starts from 0.45, still under 0.5, so it recovers to 0.65 without biting. The
    // fourth bites and drops back to 0.45, and the fifth recovers again while the insect's health
    // stays at 0.975.
    for (const Step& s : {Step{0.25f, 1.0f}, Step{0.45f, 1.0f}, Step{0.65f, 1.0f}, Step{0.45f, 0.975f},
                          Step{0.65f, 0.975f}}) {
        const float before = ant.enegy_level;
        bite();
        EXPECT_NEAR(ant.enegy_level, s.energy_after, 1e-5f) << "from " << before;
        EXPECT_NEAR(insect.health_level, s.health_after, 1e-5f) << "from " << before;
        // Of the starting levels 0.05, 0.25, 0.45, 0.65 and 0.45, the first alone is this low.
        if (before <= 0.1f) {
            EXPECT_EQ(core().animate_attack_string, "idle") << "too tired even to pretend";
        }
    }
}

TEST_F(Motor, AGoneOrDisabledEnemyEndsTheFight) {
    SceneObject& enemy = scene.create("Insect");
    enemy.transform().set_position({25, 5, 60});
    Insect_Brain& insect = enemy.add<Insect_Brain>();
    frames(1);
    core().perform_attack(&enemy, 0.01f);
    // Shows that a living enemy in range leaves the flag unset, so the change below comes from
    // disabling the insect.
    EXPECT_FALSE(core().enemy_is_defeted);
    insect.set_enabled(false);
    core().perform_attack(&enemy, 0.01f);
    EXPECT_TRUE(core().enemy_is_defeted);
    EXPECT_EQ(core().state_attack, 0);
    // The flag is already set, so this checks that a null enemy is accepted and does not clear it.
    core().perform_attack(nullptr, 0.01f);
    EXPECT_TRUE(core().enemy_is_defeted);
}

TEST_F(Motor, FreeWalkingEndsWithinFourUnitsWhateverTheCallerAsked) {
    const Vec3 target{40, 5, 60};
    int frames_walked = 0;
    // The cap of 600 steps is ten seconds of walking at 1/60 second a step; it keeps a walk that
    // fails to arrive from hanging the test.
    while (!core().is_at_destiantion && frames_walked < 600) {
        core().navigate_to_postion(target, 0.5f, false, false, 1.0f / 60.0f);
        ++frames_walked;
    }
    ASSERT_TRUE(core().is_at_destiantion);
    const Vec3 p = ant.transform().position();
    const float horizontal = glm::length(Vec2{p.x - target.x, p.z - target.z});
    EXPECT_LE(horizontal, 4.0f);
    // The walk ends on the first step inside the 4-unit circle, so the ant stops close to its edge
    // and far from the 0.5 that was asked for.
    EXPECT_GT(horizontal, 3.5f);
    EXPECT_FLOAT_EQ(p.y, 5.0f) << "the walk keeps the body on the ground";
}

TEST_F(Motor, ReleasingRegistersFoodByNameExceptDirt) {
    struct Case {
        const char* name;
        bool is_food;
        std::size_t food, apples, berries, protein;
    };
    // Both conditions matter: dirt stays out of the lists even when flagged as food, and an apple
    // piece stays out when the flag is off.
    for (const Case& c : {Case{"Apple piece", true, 1, 1, 0, 0}, Case{"Berry", true, 1, 0, 1, 0},
                          Case{"Insect protein", true, 1, 0, 0, 1}, Case{"Dirt", true, 0, 0, 0, 0},
                          Case{"Apple piece", false, 0, 0, 0, 0}}) {
        // A release adds to these lists, so they are emptied to let a case count its own piece
        // alone.
        colony.food.clear();
        colony.apple_list.clear();
        colony.berry_list.clear();
        colony.protein_list.clear();
        SceneObject& piece = scene.create(c.name);
        Grabable_Object& g = piece.add<Grabable_Object>();
        g.piece_name = c.name;
        g.is_food = c.is_food;
        core().take_object(&piece, &ant.object());
        EXPECT_TRUE(g.is_reservated);
        core().release_object(&piece);
        EXPECT_FALSE(g.is_reservated);
        EXPECT_EQ(piece.transform().parent(), nullptr);
        EXPECT_EQ(colony.food.size(), c.food) << c.name;
        EXPECT_EQ(colony.apple_list.size(), c.apples) << c.name;
        EXPECT_EQ(colony.berry_list.size(), c.berries) << c.name;
        EXPECT_EQ(colony.protein_list.size(), c.protein) << c.name;
    }
}

TEST_F(Motor, ATakenBodyRidesInTheMandiblesAndFallsWhenReleased) {
    SceneObject& mandibles = scene.create("Mandibles", &ant.object());
    mandibles.transform().set_local_position({0, 0.5f, 1.5f});
    SceneObject& piece = scene.create("Berry");
    piece.add<SphereCollider>();
    Rigidbody& body = piece.add<Rigidbody>();
    frames(1);
    core().take_object(&piece, &mandibles);
    EXPECT_TRUE(body.is_kinematic());
    EXPECT_FALSE(body.use_gravity());
    EXPECT_FALSE(piece.get<Collider>()->enabled());
    seconds(0.5);
    EXPECT_LT(glm::distance(piece.transform().position(), mandibles.transform().position()), 1e-4f);
    core().release_object(&piece);
    EXPECT_FALSE(body.is_kinematic());
    EXPECT_TRUE(piece.get<Collider>()->enabled());
    // No frame runs after the release, so the piece is still exactly 2 units above the mandibles
    // and has not begun to fall.
    EXPECT_NEAR(piece.transform().position().y, mandibles.transform().position().y + 2.0f, 1e-4f);
}

TEST_F(Motor, RandomTargetsReturnToTheExplorationAreaFarBehindTheEntrance) {
    // Facing away from the entrance (at x = z = 50) and 40 units behind it on z.
    ant.transform().set_position({50, 5, 5});
    ant.transform().set_forward({0, 0, -1});
    // The targets are random, so one draw would prove little.
    for (int i = 0; i < 50; ++i) {
        const Vec3 t = core().selct_random_dest();
        EXPECT_GE(t.z, 50.0f) << "a z far below the entrance is replaced by entrance + area offset";
        EXPECT_FLOAT_EQ(t.y, 5.0f);
    }
}

}  // namespace
}  // namespace fm
