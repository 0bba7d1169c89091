/*
 * Checks when and where a fight's effects appear and how long they last. The tests set the fields
 * of Insect_Brain records by hand, pass them to observe with a time, and read back the sprites for
 * that time. A bite on an insect shows only as a fall in its health between two observe calls, so
 * a first call must come before the fall. Flashes and grains are told apart by colour alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "agents/agent_codes.hpp"
#include "agents/insect_brain.hpp"
#include "app/render/fight_effects.hpp"
#include "engine/fixture.hpp"
#include "engine/scene.hpp"

namespace fm::test {
namespace {

using app::FightEffects;

// Insect records as the rules leave them, never stepped: the effects only read them.
struct Fights : EngineFixture, ::testing::Test {
    FightEffects effects;

    Insect_Brain& insect(const Vec3& at) {
        SceneObject& body = scene.create("Insect");
        body.transform().set_position(at);
        Insect_Brain& brain = body.add<Insect_Brain>();
        // The prey cases below depend on this reach: 2 units away is inside it, 8 is outside.
        brain.min_attack_dist = 3.0f;
        return brain;
    }
    // Flashes are brighter than white; the dirt is dark.
    static int flashes(const std::vector<FightEffects::Sprite>& s) {
        return static_cast<int>(std::count_if(s.begin(), s.end(), [](const auto& x) { return x.colour.x > 1.0f; }));
    }
    static int grains(const std::vector<FightEffects::Sprite>& s) { return static_cast<int>(s.size()) - flashes(s); }
};

TEST_F(Fights, AnAntsBiteFlashesAndThrowsDirtOnlyWhenTheInsectsHealthFalls) {
    Insect_Brain& spider = insect({10.0f, 0.0f, 5.0f});
    spider.health_level = 0.7f;  // hurt before it was first seen: no bite of this fight
    std::vector<Insect_Brain*> seen{&spider};
    // The first call only supplies the health to compare with, and the second finds it still at
    // 0.7, so neither may start an effect.
    effects.observe(seen, 1.0);
    effects.observe(seen, 1.1);
    EXPECT_TRUE(effects.sprites(1.1).empty());

    spider.health_level = 0.6f;
    effects.observe(seen, 1.2);
    const auto& now = effects.sprites(1.2);
    EXPECT_EQ(flashes(now), 1);
    EXPECT_GT(grains(now), 0);
    for (const auto& s : now) {
        // Both heights are set to 0, so only the distance along the ground counts.
        EXPECT_LT(glm::distance(Vec3{s.position.x, 0.0f, s.position.z}, Vec3{10.0f, 0.0f, 5.0f}), 0.5f) << "at the bite";
        EXPECT_GT(s.colour.w, 0.0f);
        EXPECT_LT(s.colour.w, 1.0f);
    }
    EXPECT_EQ(flashes(effects.sprites(1.2 + FightEffects::flash_seconds + 0.01)), 0) << "the flash is brief";
    EXPECT_GT(grains(effects.sprites(1.2 + FightEffects::flash_seconds + 0.01)), 0) << "the dirt settles more slowly";
    EXPECT_TRUE(effects.sprites(1.2 + FightEffects::puff_seconds + 0.01).empty());
}

TEST_F(Fights, AnInsectInReachOfItsPreyFlashesAtThePreyNowAndThen) {
    Insect_Brain& wasp = insect({0.0f, 0.0f, 0.0f});
    SceneObject& prey = scene.create("Prey");
    wasp.current_enemy = &prey;
    wasp.state = ST_ATTACK_ENEMY;
    std::vector<Insect_Brain*> seen{&wasp};
    struct Case {
        Vec3 prey_at;
        std::int32_t state;
        int flashes_in_a_second;
    };
    // Over a second of 1/60 s frames the insect bites once a period, not once a frame.
    const int bites_per_second = static_cast<int>(std::floor((59.0 / 60.0) / FightEffects::insect_bite_period)) + 1;
    // With a period of 0.4 s, for example, the last frame at 59/60 s gives floor(2.46) + 1 = 3
    // bites, at 0, 0.4 and 0.8 s.
    for (const Case& c : {Case{{2.0f, 0.0f, 0.0f}, ST_ATTACK_ENEMY, bites_per_second},
                          Case{{8.0f, 0.0f, 0.0f}, ST_ATTACK_ENEMY, 0},  // out of reach: chasing
                          Case{{2.0f, 0.0f, 0.0f}, ST_WALK_AROUND, 0}}) {
        // Each case needs fresh effects: its clock starts again at 5.0, and bites remembered from
        // the case before would upset the count.
        FightEffects effects_of_case;
        prey.transform().set_position(c.prey_at);
        wasp.state = c.state;
        int begun = 0;
        for (int f = 0; f < 60; ++f) {
            const double t = 5.0 + f / 60.0;
            effects_of_case.observe(seen, t);
            for (const auto& x : effects_of_case.sprites(t)) {
                EXPECT_NEAR(x.position.x, c.prey_at.x, 0.01f) << "the flash is on the prey";
                if (x.radius <= FightEffects::flash_radius * 1.01f) ++begun;  // a flash in its first instant
            }
        }
        EXPECT_EQ(begun, c.flashes_in_a_second) << "prey at x " << c.prey_at.x << ", state " << c.state;
    }
}

}  // namespace
}  // namespace fm::test
