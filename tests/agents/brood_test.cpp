#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "player/info.hpp"
#include "world/grabable_object.hpp"

namespace fm {
namespace {

struct Brood : test::AgentWorld, ::testing::Test {
    Info& messages = scene.create("Info").add<Info>();
    SceneObject& worker = make_ant({0, 5, 0}, 0, false).object();
    SceneObject& male = make_ant({0, 5, 0}, 0, false).object();
    SceneObject& princess = make_ant({0, 5, 0}, 0, false).object();
    SceneObject& larva_template = scene.create("Larva");
    SceneObject& chamber = scene.create("Larva Chamber");

    void SetUp() override {
        worker.set_name("Worker");
        male.set_name("Male");
        princess.set_name("Princess");
        for (SceneObject* t : {&worker, &male, &princess}) t->set_active(false);
        Larva_Brain& l = larva_template.add<Larva_Brain>();
        larva_template.add<Grabable_Object>().piece_name = "Ant Larva";
        l.colony = &colony;
        l.species = &worker;
        l.male_species = &male;
        l.queen_species = &princess;
        l.msg_system = &messages;
        larva_template.set_active(false);
        chamber.transform().set_position({50, 5, 10});
        colony.larva_chamber = &chamber;
    }
    Larva_Brain& spawn(float food, float growth, const Vec3& at = {50, 5, 12}) {
        SceneObject& o = scene.instantiate(larva_template, at, identity_rotation);
        Larva_Brain& l = *o.get<Larva_Brain>();
        l.is_template = false;
        l.food = food;
        l.growth = growth;
        o.set_active(true);
        return l;
    }
};

TEST_F(Brood, HatchesIntoTheKindItsFoodAsksFor) {
    struct Case {
        float food;
        const char* name;
        bool soldier;
        bool listed_as_queen;
    };
    for (const Case& c : {Case{1.5f, "Worker(Clone)", false, false}, Case{2.5f, "Worker(Clone)", true, false},
                          Case{3.0f, "Male(Clone)", false, true}, Case{4.0f, "Princess(Clone)", false, true}}) {
        colony.fouragier_ant.clear();
        colony.queen_ant.clear();
        // Growth 0.95 with enough food: the next step reaches 1 and hatching starts; the step
        // itself uses 0.3 food, so start with that much more.
        Larva_Brain& l = spawn(c.food + 0.3f, 0.95f);
        l.life_cycle = 1.0f;
        seconds(1.0 + 0.2);  // start, then one growth step
        ASSERT_TRUE(l.is_puppate) << c.food;
        seconds(5.2);
        const auto& list = c.listed_as_queen ? colony.queen_ant : colony.fouragier_ant;
        ASSERT_EQ(list.size(), 1u) << c.food;
        const Ant_Brain& ant = *list[0];
        EXPECT_EQ(ant.object().name(), c.name);
        EXPECT_EQ(ant.caste, CASTE_NEST_WORKER);
        EXPECT_EQ(ant.is_soldier, c.soldier);
        EXPECT_TRUE(ant.is_updating);
        EXPECT_NEAR(ant.transform().position().y, 9.0f, 0.01f) << "4 units above the larva";
    }
    EXPECT_EQ(std::count(messages.current_message_list.begin(), messages.current_message_list.end(), 4), 4);
}

TEST_F(Brood, GrowsWhileItHasFoodAndStopsWithout) {
    Larva_Brain& l = spawn(0.1f, 0.0f);
    frames(1);
    l.life_timer = 0.0f;
    frames(1);
    EXPECT_FLOAT_EQ(l.growth, 0.15f);
    EXPECT_FLOAT_EQ(l.food, 0.0f);
    l.life_timer = 0.0f;
    frames(1);
    EXPECT_FLOAT_EQ(l.growth, 0.15f) << "no food, no growth";
}

TEST_F(Brood, AsksForTransportOnceFarFromTheChamberAndAgainAfterBeingThere) {
    Ant_Brain& carrier = make_ant({40, 5, 12}, CASTE_NEST_WORKER);
    carrier.set_caste(1, 0);
    Larva_Brain& l = spawn(1.0f, 0.0f, {58.5f, 5, 10});  // 8.5 units from the chamber
    seconds(0.5);
    l.life_timer = 0.0f;
    frames(1);
    EXPECT_TRUE(l.is_transported);
    EXPECT_EQ(carrier.caste_vgl, VGL_ON_TASK);
    l.transform().set_position({52, 5, 10});
    l.life_timer = 0.0f;
    frames(1);
    EXPECT_FALSE(l.is_transported) << "within 8 units the request is cleared";
}

TEST_F(Brood, AnEggBecomesALarvaWithinThreeMinutes) {
    SceneObject& egg_template = scene.create("Egg");
    egg_template.set_tag("egg");
    Egg& e = egg_template.add<Egg>();
    e.larva = &larva_template;
    e.msg_system = &messages;
    egg_template.set_active(false);
    SceneObject& egg_object = scene.instantiate(egg_template, {50, 5, 12}, identity_rotation);
    egg_object.get<Egg>()->is_template = false;
    egg_object.set_active(true);
    const Ref<SceneObject> egg = &egg_object;
    seconds(29.0);
    EXPECT_TRUE(egg);
    EXPECT_EQ(scene.find_components<Larva_Brain>().size(), 0u);
    seconds(152.0);
    EXPECT_FALSE(egg) << "the egg goes when the larva comes";
    ASSERT_EQ(colony.larva.size(), 1u);
    EXPECT_EQ(std::count(messages.current_message_list.begin(), messages.current_message_list.end(), 3), 1);
}

}  // namespace
}  // namespace fm
