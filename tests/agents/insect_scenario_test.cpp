// An ant and an insect fight it out; a killed insect is carried home by ants and eaten there.
// The ants' side is driven the way their contact handler does it: an enemy contact starts their
// fight, a contact with a load makes them join it.

#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"
#include "world/food_source.hpp"

namespace fm {
namespace {

struct InsectScenario : test::InsectWorld, ::testing::Test {
    void SetUp() override { build_navmesh(); }
};

TEST_F(InsectScenario, AnAntAndAnInsectFightUntilOneOfThemIsDead) {
    struct Case {
        const char* what;
        float insect_health, damage;
        bool ant_wins;
    };
    for (const Case& c : {Case{"the insect wins", 1.0f, 1.0f, false}, Case{"the ant wins", 0.01f, 0.05f, true}}) {
        Insect_Brain& insect = make_insect({40, 5, 50});
        insect.health_level = c.insect_health;
        insect.damge_faktor = c.damage;
        Ant_Brain& ant = make_ant({50, 5, 50});
        SceneObject& ant_body = ant.object();
        SceneObject& insect_body = insect.object();
        const Ref<Ant_Brain> ant_alive = &ant;
        const Ref<Insect_Brain> insect_alive = &insect;
        frames(1);
        // They meet: the ant's senses touch the insect, which both notice.
        ant.ant_brain->Detect_enemy(insect_body);
        insect.ant_brain->Detect_enemy(ant_body);
        ASSERT_TRUE(run_until(20.0, [&] { return !ant_alive || insect.is_dead; })) << c.what;
        EXPECT_EQ(static_cast<bool>(ant_alive), c.ant_wins) << c.what;
        EXPECT_EQ(insect.is_dead, c.ant_wins) << c.what;
        seconds(2.5);
        if (c.ant_wins) {
            EXPECT_EQ(colony.killed_insect[1], 1);
            EXPECT_NE(ant.state, ST_ATTACK_ENEMY) << "its fight ended with the insect's life";
            EXPECT_FALSE(insect_alive) << "two seconds on, the body is a load";
            ASSERT_NE(insect_body.get<Carrying_Object>(), nullptr);
            EXPECT_TRUE(insect_body.get<Carrying_Object>()->is_carring);
        } else {
            EXPECT_NE(ant_body.get<Grabable_Object>(), nullptr) << "the ant's body is protein";
            EXPECT_EQ(insect.state, ST_WALK_AROUND) << "back to wandering";
            EXPECT_EQ(colony.killed_insect[1], 0);
        }
        scene.destroy(ant_body);
        scene.destroy(insect_body);
        frames(1);
    }
}

TEST_F(InsectScenario, AKilledInsectIsCarriedToTheEntranceByAntsAndEatenThere) {
    Insect_Brain& insect = make_insect({30, 5, 50});
    SceneObject& body = insect.object();
    std::vector<Ant_Brain*> ants;
    for (int i = 0; i < 16; ++i)
        ants.push_back(&make_carrier({28.0f + static_cast<float>(i % 4), 5, 46.0f + static_cast<float>(i / 4)}, true));
    frames(1);
    insect.Die();
    seconds(2.1);
    Carrying_Object* load = body.get<Carrying_Object>();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->is_carring);
    // Each ant touches the load: it plans its part and asks to join.
    for (Ant_Brain* a : ants) {
        a->carrying_food_to_nest(body);
        load->ant_for_carrying_approches(&a->object(), colony.nest_entrance_pos);
    }
    seconds(2.1);
    ASSERT_EQ(load->carryier_ant.size(), ants.size());
    EXPECT_FLOAT_EQ(load->speed, 1.6f);
    const float start = glm::distance(body.transform().position(), colony.nest_entrance_pos);
    ASSERT_TRUE(run_until(30.0, [&] { return body.get<Food_Source>() != nullptr; }))
        << "still " << glm::distance(body.transform().position(), colony.nest_entrance_pos) << " from the entrance";
    EXPECT_LE(glm::distance(body.transform().position(), colony.nest_entrance_pos), 10.0f);
    EXPECT_GT(start, 15.0f);
    for (Ant_Brain* a : ants) EXPECT_EQ(a->transform().parent(), nullptr);

    // The colony eats it: a bite shrinks the body all over and gives a protein piece.
    frames(1);
    const Vec3 before = body.transform().local_scale();
    Ant_Brain& eater = *ants[0];
    eater.stop();
    eater.eat_take_food(&body);
    seconds(6.0);
    SceneObject* piece = eater.current_object_in_mandibula.get();
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->get<Grabable_Object>(), nullptr);
    EXPECT_EQ(piece->get<Grabable_Object>()->piece_name, "Insect protein");
    const Vec3 after = body.transform().local_scale();
    EXPECT_LT(after.x, before.x);
    EXPECT_LT(after.y, before.y);
    // The ants around it notice the food too and take their own bites.
    EXPECT_LE(body.get<Food_Source>()->size, 0.95f + 1e-6f);
}

}  // namespace
}  // namespace fm
