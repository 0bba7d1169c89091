/*
 * Runs larvae and an egg through growth, feeding, transport and hatching on a flat test world,
 * then checks the brood, the ants and the message list. The fixture prepares inactive templates; a
 * test copies what it needs, sets the copy's state and steps frames. Several tests set life_timer
 * to 0 so that the larva acts in the next frame instead of after a full cycle.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "player/info.hpp"
#include "world/grabable_object.hpp"

namespace fm {
namespace {

// The world is a base, so its scene and colony exist before the member initialisers below create
// objects in them. The three ant templates are made alike and told apart by name, which a hatched
// copy bears with "(Clone)" added.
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
    // State is set before the copy is activated, so the larva starts with this food and growth.
    // The default spot is 2 units from the chamber, near enough that no transport is asked for.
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
    // A worker template at half size: a soldier grows by 1.7 times the template's world scale.
    worker.transform().set_local_scale(Vec3{0.5f});
    struct Case {
        float food;
        const char* name;
        bool soldier;
        bool listed_as_queen;
        float scale;
    };
    // Foods sit on and just under each limit: below 2 a plain worker, from 2 a soldier, from 3 a
    // male, from 4 a princess. The soldier's scale is 0.5 + 1.7 * 0.5 = 1.35.
    for (const Case& c : {Case{1.5f, "Worker(Clone)", false, false, 0.5f}, Case{1.99f, "Worker(Clone)", false, false, 0.5f},
                          Case{2.0f, "Worker(Clone)", true, false, 1.35f}, Case{2.5f, "Worker(Clone)", true, false, 1.35f},
                          Case{2.99f, "Worker(Clone)", true, false, 1.35f}, Case{3.0f, "Male(Clone)", false, true, 1.0f},
                          Case{3.99f, "Male(Clone)", false, true, 1.0f}, Case{4.0f, "Princess(Clone)", false, true, 1.0f}}) {
        // Emptied for each case, so that the single entry found below is the ant of this case.
        colony.fouragier_ant.clear();
        colony.queen_ant.clear();
        // Growth 0.95 with food: the next step reaches 1 and hatching starts.
        Larva_Brain& l = spawn(1.0f, 0.95f);
        l.life_cycle = 1.0f;
        seconds(1.0 + 0.2);  // start, then one growth step
        ASSERT_TRUE(l.is_puppate) << c.food;
        l.food = c.food;  // what it holds when it hatches decides
        seconds(5.2);
        const auto& list = c.listed_as_queen ? colony.queen_ant : colony.fouragier_ant;
        ASSERT_EQ(list.size(), 1u) << c.food;
        const Ant_Brain& ant = *list[0];
        EXPECT_EQ(ant.object().name(), c.name) << c.food;
        EXPECT_EQ(ant.caste, CASTE_NEST_WORKER);
        EXPECT_EQ(ant.is_soldier, c.soldier) << c.food;
        EXPECT_EQ(ant.transform().local_scale(), Vec3{c.scale}) << c.food;
        EXPECT_TRUE(ant.is_updating);
        EXPECT_NEAR(ant.transform().position().y, 9.0f, 0.01f) << "4 units above the larva";
    }
    // The message list is not cleared between cases, so eight hatchings leave eight entries of 4.
    EXPECT_EQ(std::count(messages.current_message_list.begin(), messages.current_message_list.end(), 4), 8);
}

TEST_F(Brood, GrowsWhileItHasFoodAndStopsWithout) {
    Larva_Brain& l = spawn(0.1f, 0.0f);
    frames(1);
    // A timer at 0 makes a step due. The first step uses up the 0.1 food and adds 0.15 growth; the
    // second finds no food and changes nothing.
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

TEST_F(Brood, AHungryLarvaIsFedAPieceFromTheStoreByTheNearestFreeNestWorker) {
    // On the surface, where ants without a navigation mesh walk straight.
    SceneObject& store = scene.create("Protein Chamber");
    store.transform().set_position({40, 5, 60});
    colony.protein_chamber = &store;
    chamber.transform().set_position({60, 5, 62});  // the larva lies in its chamber: no transport
    SceneObject& piece = scene.create("Apple piece");
    piece.transform().set_position(store.transform().position());
    Grabable_Object& g = piece.add<Grabable_Object>();
    g.piece_name = "Apple piece";
    g.is_food = true;
    colony.food = {&piece};
    // The first nest worker of the list is beyond the larva's reach of 40 units; the second is near.
    Ant_Brain& far = make_ant({60, 5, 15}, CASTE_NEST_WORKER);
    far.set_caste(1, 0);
    Ant_Brain& near = make_ant({50, 5, 60}, CASTE_NEST_WORKER);
    near.set_caste(1, 0);
    // make_ant sets no mandibles, and this worker has to hold a piece.
    near.mandidel_transform = &scene.create("Mandibles", &near.object());
    Larva_Brain& l = spawn(0.0f, 0.0f, {60, 5, 60});
    seconds(0.2);
    ASSERT_FALSE(near.is_busy());
    l.life_timer = 0.0f;
    frames(1);
    EXPECT_TRUE(l.is_waiting_for_ant);
    EXPECT_NE(far.caste_vgl, VGL_ON_TASK) << "45 units away: not asked";
    EXPECT_EQ(near.caste_vgl, VGL_ON_TASK);
    EXPECT_TRUE(g.is_reservated) << "the piece is set aside for this larva";
    // Goes empty when the piece is destroyed, so it can still be asked once `piece` itself must
    // not be touched.
    const Ref<SceneObject> food = &piece;
    bool held = false;
    // Checked frame by frame, because the piece is in the mandibles for only part of the time. The
    // loop ends at the feeding or after 1800 frames, in which case the food check below fails.
    for (int i = 0; i < 60 * 30 && l.food == 0.0f; ++i) {
        frames(1);
        // Without the test of `food`, an emptied reference could match empty mandibles.
        held = held || (food && near.current_object_in_mandibula == food);
    }
    EXPECT_TRUE(held) << "carried from the store";
    EXPECT_FLOAT_EQ(l.food, 1.0f);
    EXPECT_FALSE(l.is_waiting_for_ant);
    EXPECT_LE(glm::distance(near.transform().position(), l.transform().position()), 4.0f) << "fed where it lies";
    // The larva's food rises before the piece has to be gone: the worker gets its release_time and
    // half a second more.
    seconds(near.release_time + 0.5);
    EXPECT_FALSE(food) << "the piece is eaten";
    // Destroyed pieces may stay listed as empty references, so the entries are tested rather than
    // the list's size.
    EXPECT_TRUE(std::none_of(colony.food.begin(), colony.food.end(), [](const Ref<SceneObject>& r) { return r.get(); }))
        << "no food left in the colony";
    EXPECT_FALSE(near.current_object_in_mandibula);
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
    // The larva template holds a Larva_Brain too, so a count of 0 relies on the search passing
    // over inactive objects.
    EXPECT_EQ(scene.find_components<Larva_Brain>().size(), 0u);
    // 29 + 152 = 181 seconds in all, just past the three minutes.
    seconds(152.0);
    EXPECT_FALSE(egg) << "the egg goes when the larva comes";
    ASSERT_EQ(colony.larva.size(), 1u);
    EXPECT_EQ(std::count(messages.current_message_list.begin(), messages.current_message_list.end(), 3), 1);
}

}  // namespace
}  // namespace fm
