/*
 * Checks what an ant decides when something enters its senses or when it gets an order: food,
 * trail markers, enemies, loose pieces, patrols and feeding. A test brings an ant to life, makes
 * it busy or free, hands a collider to on_trigger_enter or calls the order, and then reads the
 * plan the ant has built. That plan is spread over parallel lists of states, destinations,
 * distances and objects to grab, so a reaction shows in several of them together. Two tests also
 * let frames run to see the plan carried out. The fixture supplies the stores and the piece
 * template that the plans refer to.
 */
#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"
#include "agents/larva_brain.hpp"
#include "engine/physics/box_collider.hpp"
#include "world/food_source.hpp"
#include "world/insect_body_part.hpp"
#include "world/pheromon.hpp"

namespace fm {
namespace {

// Contacts are delivered by hand: the rules are what is tested, the physics has its own tests.
struct Reactions : test::InsectWorld, ::testing::Test {
    SceneObject& piece_template = scene.create("Apple piece");
    SceneObject& food_store = scene.create("Food Chamber");
    SceneObject& protein_store = scene.create("Protein Chamber");

    void SetUp() override {
        piece_template.add<Grabable_Object>().piece_name = "Apple piece";
        // An inactive template takes no part in the scene itself; tests that need a piece clone it
        // and switch the clone on.
        piece_template.set_active(false);
        food_store.transform().set_position({50, 5, 5});
        protein_store.transform().set_position({40, 5, 5});
        colony.food_chamber = &food_store;
        colony.protein_chamber = &protein_store;
    }
    SceneObject& fruit(const Vec3& at) {
        SceneObject& o = scene.create("Apple");
        o.transform().set_position(at);
        o.add<Food_Source>().food_piece = &piece_template;
        return o;
    }
    // A collider of the object, as what enters the ant's senses.
    static Collider& touch(SceneObject& o) {
        // An object that already has a collider keeps it, so touching the same thing twice hands
        // over the same one. The object owns the collider.
        if (Collider* c = o.get<Collider>()) return *c;
        return o.add<BoxCollider>();
    }
    // A record that has come to life and taken its first idle plan.
    Ant_Brain& living_ant(const Vec3& at, std::int32_t caste = CASTE_SCOUT) {
        // The order matters: the caste is set before time runs, so the first idle plan is made for
        // it. The 0.2 seconds outlast the tenth of a second a new ant waits. Time passes for the
        // whole scene, so ants made earlier move on as well.
        Ant_Brain& a = make_ant(at, caste);
        a.set_caste(caste, 0);
        seconds(0.2);
        return a;
    }
};

TEST_F(Reactions, ABusyAntIgnoresFoodAndAWalkingOneEatsIt) {
    Ant_Brain& ant = living_ant({20, 5, 60});
    SceneObject& apple = fruit({22, 5, 60});
    ant.stop();
    ant.go_to({0, 5, 0}, 1.0f);
    // Two walks, because one is taken up as the running state and the other has to remain in the
    // plan for the ant to count as busy.
    ant.go_to({0, 5, 0}, 1.0f);
    frames(2);
    ASSERT_TRUE(ant.is_busy());
    ant.on_trigger_enter(touch(apple));
    EXPECT_EQ(ant.current_food_source.get(), nullptr);
    ant.stop();
    // Walking around does not count as busy even with a plan, so the same apple now gets a
    // reaction.
    ant.Idle();
    frames(2);
    ASSERT_FALSE(ant.is_busy());
    // Low enough that the jump to full energy at first contact can be seen.
    ant.enegy_level = 0.3f;
    ant.on_trigger_enter(touch(apple));
    EXPECT_EQ(ant.current_food_source.get(), &apple);
    EXPECT_FLOAT_EQ(ant.enegy_level, 1.0f) << "food seen is food eaten at once";
    // Eat, trail on, to the food store, trail off, release, to the entrance, idle.
    EXPECT_EQ(ant.state_list, (std::vector<std::int32_t>{ST_EAT, ST_TRAIL_ON, ST_GO_TO, ST_TRAIL_OFF, ST_RELEASE,
                                                        ST_GO_TO, ST_WALK_AROUND}));
    // The first walk leads to the store; the second one in the plan leads to the entrance.
    EXPECT_EQ(ant.destiantion_list.front(), food_store.transform().position());
}

TEST_F(Reactions, AScoutOnATrailReactsToTheNextMarkerWhileBusyAndANestWorkerDoesNot) {
    Ant_Brain& scout = living_ant({20, 5, 60});
    Ant_Brain& worker = living_ant({30, 5, 60}, CASTE_NEST_WORKER);
    SceneObject& marker = scene.create("Pheromone");
    marker.transform().set_position({21, 5, 61});
    marker.add<Pheromon>().pointer_direction = {0, 0, 1};
    for (Ant_Brain* a : {&scout, &worker}) {
        a->stop();
        a->go_to({0, 5, 0}, 1.0f);
        a->go_to({0, 5, 0}, 1.0f);
        // Set for both ants, so that caste is the one thing that can explain their different
        // answers.
        a->ant_brain->look_for_pheromon = true;
    }
    frames(2);
    ASSERT_TRUE(scout.is_busy() && worker.is_busy());
    scout.on_trigger_enter(touch(marker));
    worker.on_trigger_enter(touch(marker));
    // The marker has no target, so the new destination is 5 units along its direction, counted
    // from the ant and not from the marker.
    EXPECT_EQ(scout.destiantion_list.back(), scout.transform().position() + Vec3(0, 0, 5)) << "walks on along the trail";
    // Its two walks from above are still the only destinations.
    EXPECT_EQ(worker.destiantion_list.size(), 2u) << "the nest worker's plan is left alone";
}

TEST_F(Reactions, ANestWorkerMeetingAnEnemyDropsWhatItCarriesAndAScoutKeepsIt) {
    Insect_Brain& insect = make_insect({25, 5, 60});
    Ant_Brain& scout = living_ant({20, 5, 60});
    Ant_Brain& worker = living_ant({30, 5, 60}, CASTE_NEST_WORKER);
    frames(1);
    for (Ant_Brain* a : {&scout, &worker}) {
        SceneObject& held = scene.instantiate(piece_template);
        held.set_active(true);
        a->current_object_in_mandibula = &held;
    }
    // Kept so that the check below can tell this very piece from another one.
    const Ref<SceneObject> scouts_piece = scout.current_object_in_mandibula;
    scout.on_trigger_enter(touch(insect.object()));
    worker.on_trigger_enter(touch(insect.object()));
    frames(1);
    EXPECT_EQ(scout.current_object_in_mandibula, scouts_piece);
    EXPECT_FALSE(worker.current_object_in_mandibula) << "taken over: the held piece is gone";
    for (Ant_Brain* a : {&scout, &worker}) {
        // Both castes take up the fight at attack speed; what differs is the load.
        EXPECT_EQ(a->current_enemy.get(), &insect.object());
        EXPECT_FLOAT_EQ(a->ant_core->v, a->attack_speed);
    }
}

TEST_F(Reactions, ALimbStandsForItsInsectAndATickIsIgnored) {
    Insect_Brain& insect = make_insect({25, 5, 60});
    SceneObject& limb = scene.create("Leg", &insect.object());
    // This reference leads from the touched limb to the insect, and the ant must take the insect
    // as its enemy, not the limb.
    limb.add<Insect_Body_Part>().insect_main_body = &insect.object();
    limb.add<BoxCollider>();
    Ant_Brain& ant = living_ant({20, 5, 60});
    frames(1);
    ant.on_trigger_enter(touch(limb));
    EXPECT_EQ(ant.current_enemy.get(), &insect.object());

    Insect_Brain& tick = make_insect({28, 5, 60});
    SceneObject& tick_model = scene.create("Insect Tick FBX", &tick.object());
    // Both insects come from the same helper. What sets this one apart is the model reached
    // through its load's animator.
    tick.object().get<Carrying_Object>()->animator = &tick_model.add<Animator_Object>();
    Ant_Brain& other = living_ant({30, 5, 60});
    frames(1);
    other.on_trigger_enter(touch(tick.object()));
    EXPECT_EQ(other.current_enemy.get(), nullptr);
}

TEST_F(Reactions, LooseObjectsOnTheSurfaceGoToTheProteinStoreAndDirtOnlyInTheNest) {
    Ant_Brain& ant = living_ant({50, 5, 60});
    SceneObject& berry = scene.create("Berry");
    berry.add<Grabable_Object>().piece_name = "Berry";
    Ant_Brain& busy = living_ant({55, 5, 60});
    busy.stop();
    busy.go_to({0, 5, 0}, 1.0f);
    busy.go_to({0, 5, 0}, 1.0f);
    frames(2);
    busy.on_trigger_enter(touch(berry));
    EXPECT_FALSE(busy.current_object_in_mandibula) << "a busy ant leaves it";
    // The same berry that the busy ant passed over is still free for this one.
    ant.on_trigger_enter(touch(berry));
    EXPECT_EQ(ant.current_object_in_mandibula.get(), &berry);
    // The berry goes to the protein store although a food store exists as well.
    EXPECT_EQ(ant.destiantion_list.back(), protein_store.transform().position());

    SceneObject& dirt = scene.create("Dirt");
    dirt.set_tag("obj");
    dirt.add<Grabable_Object>().type = "dirt";
    SceneObject& block = scene.create("Wall");
    dirt.transform().set_parent(&block.transform());
    // At z = 60 this nest worker stands on the surface, so the place and not the caste is what
    // stops it.
    Ant_Brain& surface = living_ant({60, 5, 60}, CASTE_NEST_WORKER);
    surface.on_trigger_enter(touch(dirt));
    EXPECT_FALSE(surface.current_object_in_mandibula) << "dirt on the surface is left";

    // In the nest a sleeping nest worker takes up dirt lying at z <= 23.
    Ant_Brain& sleeper = living_ant({60, 5, 10}, CASTE_NEST_WORKER);
    sleeper.stop();
    sleeper.Sleep(20.0f);
    sleeper.Sleep(4.0f);
    frames(2);
    ASSERT_TRUE(sleeper.is_busy());
    dirt.transform().set_position({60, 5, 12});
    // Dirt in the nest is taken up even by a busy nest worker, whereas the berry above was left by
    // a busy ant.
    sleeper.on_trigger_enter(touch(dirt));
    EXPECT_EQ(sleeper.current_object_in_mandibula.get(), &dirt);
}

TEST_F(Reactions, APatrolOrderToAFreeNestWorkerInTheNestIsMostlyReplacedByRest) {
    int rested = 0;
    for (int i = 0; i < 40; ++i) {
        // A new ant for each try, since the order changes the plan. All stand at z = 10, inside
        // the nest.
        Ant_Brain& worker = living_ant({20.0f + static_cast<float>(i), 5, 10}, CASTE_NEST_WORKER);
        worker.ant_brain->first_timer = true;
        worker.caste_vgl = VGL_FREE;
        worker.call_for_partrol(10.0f, {50, 5, 15});
        // The idle plan after the patrol begins with stop, which clears the patrol steps.
        const bool patrols = std::find(worker.state_list.begin(), worker.state_list.end(), ST_PATROL) !=
                             worker.state_list.end();
        rested += patrols ? 0 : 1;
    }
    // Nine in ten of 40 would be 36 on average. The bounds leave room for chance, but at least one
    // ant must really go on patrol.
    EXPECT_GT(rested, 28) << "nine times in ten";
    EXPECT_LT(rested, 40);
}

TEST_F(Reactions, FeedingALarvaWithOnlyReservedFoodFallsBackToIdleAndAFreePieceIsTaken) {
    Ant_Brain& worker = living_ant({20, 5, 10}, CASTE_NEST_WORKER);
    // Nothing hands this object to the worker; a clone of it turns up over the ant once the ant
    // takes the task.
    SceneObject& marker = scene.create("Marker");
    marker.set_active(false);
    SceneObject& piece = scene.instantiate(piece_template);
    piece.set_active(true);
    piece.get<Grabable_Object>()->is_reservated = true;
    SceneObject& eaten = scene.instantiate(piece_template);
    colony.food = {&eaten, &piece};  // an empty entry, then a reserved piece
    // Destroying the piece leaves an entry in the food list that points to nothing, and the search
    // has to step over it.
    scene.destroy(eaten);
    frames(1);
    SceneObject& larva_object = scene.create("Larva");
    Larva_Brain& larva = larva_object.add<Larva_Brain>();
    larva.is_waiting_for_ant = true;
    // Emptied so that whatever stands in the lists afterwards was put there by the call.
    worker.state_list.clear();
    worker.destiantion_list.clear();
    worker.call_to_feed(&larva_object);
    // The larva stops waiting even though no food was found for it.
    EXPECT_FALSE(larva.is_waiting_for_ant);
    EXPECT_EQ(worker.caste_vgl, VGL_FREE) << "not taken over";
    ASSERT_FALSE(worker.state_list.empty()) << "a fresh idle plan";
    EXPECT_EQ(worker.state_list.back(), ST_WALK_AROUND);
    EXPECT_EQ(std::count(worker.state_list.begin(), worker.state_list.end(), ST_FEED_LARVA), 0);
    EXPECT_TRUE(worker.destiantion_list.empty()) << "nowhere to fetch food from";
    EXPECT_TRUE(worker.transform().children().empty()) << "no marker over the ant";

    // A free piece behind them is the one taken.
    SceneObject& free_piece = scene.instantiate(piece_template);
    free_piece.set_active(true);
    // Added last, so the search must pass the empty entry and the reserved piece to reach it.
    colony.food.push_back(&free_piece);
    // The failed call above cleared the flag, so it is raised again.
    larva.is_waiting_for_ant = true;
    worker.call_to_feed(&larva_object);
    EXPECT_EQ(worker.caste_vgl, VGL_ON_TASK);
    // The reservation is made when the task is accepted, before the worker has reached the piece,
    // so a later search passes it over.
    EXPECT_TRUE(free_piece.get<Grabable_Object>()->is_reservated);
    EXPECT_EQ(worker.grab_object_list.front().get(), &free_piece);
    EXPECT_EQ(worker.destiantion_list.front(), protein_store.transform().position());
    EXPECT_EQ(std::count(worker.state_list.begin(), worker.state_list.end(), ST_FEED_LARVA), 1);
    ASSERT_EQ(worker.transform().children().size(), 1u);
    EXPECT_EQ(worker.transform().children().front()->object().name(), "Marker(Clone)");
}

TEST_F(Reactions, FeedingTheQueenFillsHerEnergyWithAPieceFromTheStoreOrFallsBackToIdle) {
    // On the surface, where ants without a navigation mesh walk straight.
    food_store.transform().set_position({40, 5, 60});
    // An ordinary ant stands in for the queen; the worker finds her through colony.ant_queen.
    Ant_Brain& queen = make_ant({60, 5, 60}, CASTE_NEST_WORKER, false);
    colony.ant_queen = &queen.object();
    Ant_Brain& worker = living_ant({50, 5, 60}, CASTE_NEST_WORKER);
    worker.mandidel_transform = &scene.create("Mandibles", &worker.object());
    queen.enegy_level = 0.2f;

    // No food: nothing changes but a fresh idle plan.
    worker.state_list.clear();
    worker.feed_queen();
    EXPECT_FLOAT_EQ(queen.enegy_level, 0.2f);
    EXPECT_EQ(worker.caste_vgl, VGL_FREE) << "not taken over";
    ASSERT_FALSE(worker.state_list.empty());
    EXPECT_EQ(worker.state_list.back(), ST_WALK_AROUND);
    // With no food the plan must not contain a walk to the store or to the queen.
    EXPECT_TRUE(worker.destiantion_list.empty());

    SceneObject& piece = scene.instantiate(piece_template, food_store.transform().position(), identity_rotation);
    piece.set_active(true);
    piece.get<Grabable_Object>()->is_food = true;
    colony.food = {&piece};
    worker.feed_queen();
    // Her energy is filled when the order is given, before the worker has taken a step; the walk
    // that follows only plays the feeding out.
    EXPECT_FLOAT_EQ(queen.enegy_level, 1.0f) << "at once";
    EXPECT_EQ(worker.caste_vgl, VGL_ON_TASK);
    EXPECT_TRUE(piece.get<Grabable_Object>()->is_reservated);
    // The order is fixed: fetch from the store first, then go to the queen.
    EXPECT_EQ(worker.destiantion_list, (std::vector<Vec3>{food_store.transform().position(), queen.transform().position()}));
    // Turns false once the piece is destroyed, which is how the loop below learns that it was
    // eaten.
    const Ref<SceneObject> food = &piece;
    bool held = false;
    for (int i = 0; i < 60 * 30 && food; ++i) {
        frames(1);
        // Remembered across frames, because by the end of the loop the piece is gone and can no
        // longer be seen in the mandibles.
        held = held || (food && worker.current_object_in_mandibula == food);
    }
    EXPECT_TRUE(held) << "carried from the store";
    EXPECT_FALSE(food) << "the piece is eaten";
    EXPECT_LE(glm::distance(worker.transform().position(), queen.transform().position()), 4.0f) << "beside the queen";
    // The list may keep an entry for the eaten piece, as long as that entry no longer points to an
    // object.
    EXPECT_TRUE(std::none_of(colony.food.begin(), colony.food.end(), [](const Ref<SceneObject>& r) { return r.get(); }));
}

TEST_F(Reactions, APheromoneWithATargetIsFollowedToItAndOneWithNeitherTargetNorDirectionIsIgnored) {
    Ant_Brain& ant = living_ant({20, 5, 60});
    SceneObject& source = fruit({50, 5, 80});
    SceneObject& blank = scene.create("Pheromone");
    blank.transform().set_position({21, 5, 60});
    blank.add<Pheromon>();
    // A copy to compare with, so that any change to the plan by the blank marker shows up.
    const std::vector<std::int32_t> plan = ant.state_list;
    ant.on_trigger_enter(touch(blank));
    EXPECT_EQ(ant.state_list, plan) << "ignored";
    EXPECT_TRUE(ant.destiantion_list.empty());
    EXPECT_FALSE(ant.follow_pheromon);
    EXPECT_FALSE(ant.ant_brain->look_for_pheromon);

    SceneObject& trail = scene.create("Pheromone");
    trail.transform().set_position({21, 5, 61});
    Pheromon& marker = trail.add<Pheromon>();
    marker.targetObject = &source;
    marker.pointer_direction = {1, 0, 0};  // a target wins over a direction
    ant.on_trigger_enter(touch(trail));
    EXPECT_TRUE(ant.follow_pheromon);
    // Were the direction used, the destination would lie along x from the ant; it is the source's
    // own position instead.
    EXPECT_EQ(ant.destiantion_list, (std::vector<Vec3>{source.transform().position()}));
    EXPECT_EQ(ant.navigate_dist_list, (std::vector<float>{4.0f}));
    // It walks to the source and eats there.
    for (int i = 0; i < 60 * 30 && (ant.state == ST_GO_TO || ant.state == ST_STOP); ++i) frames(1);
    EXPECT_NE(ant.state, ST_GO_TO) << "arrived";
    const Vec3 p = ant.transform().position();
    // Height is left out, as arrival on the surface is a matter of x and z.
    EXPECT_LE(glm::length(Vec2{p.x - 50.0f, p.z - 80.0f}), 4.0f) << "at the pointer";
    // The contact with the food is again delivered by hand once the walk is over.
    ant.on_trigger_enter(touch(source));
    EXPECT_EQ(ant.current_food_source.get(), &source) << "it eats where the trail led it";
}

}  // namespace
}  // namespace fm
