/*
 * Follows an ant through its queue of steps: what a new one does first, when it counts as busy,
 * and how stop, walk, eat, turn, patrol and charge follow each other. A call such as go_to or
 * Sleep adds a step, stop() clears what was queued and sets a stop state, and the frames that
 * follow take the steps up one by one. The idle plan, walking around, closes a plan and is taken
 * afresh when the queue runs out. Tests count frames closely, because a state set in one frame
 * does its work in the next.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "player/player_brain.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"
#include "world/pheromon.hpp"

namespace fm {
namespace {

struct StateMachine : test::AgentWorld, ::testing::Test {};

TEST_F(StateMachine, NewRecordWaitsATenthOfASecondThenTakesAnIdlePlan) {
    Ant_Brain& a = make_ant({20, 5, 60});
    frames(1);  // set-up
    ASSERT_TRUE(a.ant_core);
    EXPECT_EQ(a.state, ST_WAIT);
    seconds(0.05);
    EXPECT_EQ(a.state, ST_WAIT);
    // Together with the set-up frame and the 0.05 seconds above this makes about 0.17 seconds,
    // past the tenth of a second of waiting.
    seconds(0.1);
    EXPECT_EQ(a.state, ST_WALK_AROUND);
    // The first step of a fresh plan is taken without being removed.
    EXPECT_EQ(a.state_list, (std::vector<std::int32_t>{ST_WALK_AROUND}));
    EXPECT_EQ(a.caste_vgl, VGL_FREE);
}

TEST_F(StateMachine, BusyMeansAPlanAndAStateOtherThanWalkingAround) {
    Ant_Brain& a = make_ant({20, 5, 60});
    struct Case {
        std::int32_t state;
        std::vector<std::int32_t> plan;
        bool busy;
    };
    // Both conditions are needed: a sleeping ant with an empty plan is free, and so is a
    // walking-around ant with a step queued. What the queued step is makes no difference.
    for (const Case& c : {Case{ST_WALK_AROUND, {ST_GO_TO}, false}, Case{ST_GO_TO, {ST_WALK_AROUND}, true},
                          Case{ST_SLEEP, {}, false}, Case{ST_WAIT, {ST_WAIT}, true}}) {
        // State and plan are written directly and no frame runs, so the answer depends on these
        // two fields alone.
        a.state = c.state;
        a.state_list = c.plan;
        EXPECT_EQ(a.is_busy(), c.busy) << "state " << c.state << " plan " << c.plan.size();
    }
}

TEST_F(StateMachine, StopThenGoToThenIdleRunsOneStopFrameThenTheWalkThenTheIdlePlan) {
    Ant_Brain& a = make_ant({20, 5, 60});
    frames(1);
    a.stop();
    EXPECT_EQ(a.state, ST_STOP);
    a.go_to({30, 5, 60}, 5.0f);
    a.Idle();
    EXPECT_EQ(a.state_list, (std::vector<std::int32_t>{ST_GO_TO, ST_WALK_AROUND}));
    frames(1);
    EXPECT_EQ(a.state, ST_GO_TO);
    EXPECT_EQ(a.naviagte_distance, 10.0f);  // set from the distance list on the first walking frame
    frames(1);
    EXPECT_EQ(a.naviagte_distance, 5.0f);
    int walking_frames = 0;
    while (a.state == ST_GO_TO && walking_frames < 600) {
        frames(1);
        ++walking_frames;
    }
    EXPECT_EQ(a.state, ST_WALK_AROUND) << "then the idle plan";
    // Free walking on the surface arrives within 4 units, whatever distance was asked for.
    EXPECT_NEAR(glm::distance(a.transform().position(), Vec3{30, 5, 60}), 4.0f, 0.1f);
}

TEST_F(StateMachine, AScoutWithAnEmptyPlanWalksToTwoRandomTargetsBeforeItAsksAgain) {
    Ant_Brain& a = make_ant({20, 5, 60});
    seconds(0.2);
    ASSERT_EQ(a.state, ST_WALK_AROUND);
    ASSERT_EQ(a.state_list.size(), 1u);
    std::vector<std::size_t> plan_after_target;
    for (int i = 0; i < 60 * 120 && plan_after_target.size() < 2; ++i) {
        frames(1);
        // The walked flag is looked at after each frame, and the length of the plan is noted at
        // the moment of arrival.
        if (a.ant_core->walked) plan_after_target.push_back(a.state_list.size());
    }
    // The first target takes the kept first step off the queue; only the second asks again.
    EXPECT_EQ(plan_after_target, (std::vector<std::size_t>{0, 1}));
}

TEST_F(StateMachine, AnotherCasteStaysWalkingAroundWithoutMoving) {
    Ant_Brain& a = make_ant({20, 5, 60}, 2);
    seconds(0.2);
    const Vec3 before = a.transform().position();
    seconds(2.0);
    EXPECT_EQ(a.state, ST_WALK_AROUND);
    // Compared exactly, since an ant that does not walk must not drift at all.
    EXPECT_EQ(a.transform().position(), before);
}

TEST_F(StateMachine, FinishingEatingGoesStraightToTakingAPieceWithoutUsingTheQueue) {
    Ant_Brain& a = make_ant({20, 5, 60});
    SceneObject& piece_template = scene.create("Apple piece");
    piece_template.add<Grabable_Object>().piece_name = "Apple piece";
    piece_template.set_active(false);
    SceneObject& source_object = scene.create("Apple");
    source_object.transform().set_position({22, 5, 60});
    Food_Source& source = source_object.add<Food_Source>();
    source.food_piece = &piece_template;
    SceneObject& mandibles = scene.create("Mandibles", &a.object());
    a.mandidel_transform = &mandibles;
    frames(1);
    a.stop();
    a.eat_take_food(&source_object);
    // Gives the queue a step after eating, so the test can see that taking the piece happens
    // before it without being queued itself.
    a.Sleep(10.0f);
    frames(1);
    ASSERT_EQ(a.state, ST_EAT);
    // Eating lasts eat_time; the frames after it leave room for taking the piece and for moving on
    // to the sleep.
    seconds(a.eat_time);
    frames(2);
    EXPECT_EQ(a.state, ST_SLEEP) << "took the piece, then the next queued step";
    ASSERT_TRUE(a.current_object_in_mandibula);
    EXPECT_EQ(a.current_object_in_mandibula->transform().parent(), &mandibles.transform());
    EXPECT_FLOAT_EQ(source.size, 0.95f);
    EXPECT_FALSE(a.collider->enabled()) << "the body's collider is off while it holds something";
}

TEST_F(StateMachine, InterruptTurnToFacesTheObjectThenTakesAFreshIdlePlan) {
    Ant_Brain& a = make_ant({20, 5, 60});
    SceneObject& other = scene.create("player");
    other.transform().set_position({20, 5, 40});  // behind the ant
    seconds(0.5);
    // Gives the turn something to break off; at the end the ant must be free and not back in the
    // fight.
    a.attack_enemy(&other);
    a.interrupt_turn_to(&other, 2.0f);
    EXPECT_EQ(a.state_list.front(), ST_TURN_TO);
    seconds(1.9);
    // Still turning just before the 2 seconds are over, although it already faces the object: the
    // step ends by time and not by angle.
    EXPECT_EQ(a.state, ST_TURN_TO);
    EXPECT_LT(angle_between(a.transform().forward(), Vec3{0, 0, -1}), 10.0f);
    seconds(0.3);
    EXPECT_EQ(a.state, ST_WALK_AROUND);
    EXPECT_EQ(a.caste_vgl, VGL_FREE);
}

TEST_F(StateMachine, APatrolArrivesAtADistanceThatShrinksWithASmallRange) {
    // In the nest, where arrival is measured in 3D at the caller's distance; the ant has no
    // navigation agent, so it stands where it is put.
    const Vec3 center{50, 5, 10};
    const Vec3 point{80, 5, 10};  // outside every patrol area here: a new point is always another
    Ant_Brain& a = make_ant(center, CASTE_NEST_WORKER);
    frames(1);
    struct Case {
        float range, distance;
        bool arrives;
    };
    // The pairs close in on the arrival distance from both sides: 3 units for a range of 5, 4 for
    // a range of 6, and 6 for 7 and for 20.
    for (const Case& c : {Case{5, 2.9f, true}, Case{5, 3.1f, false}, Case{6, 3.9f, true}, Case{6, 4.1f, false},
                          Case{7, 5.9f, true}, Case{7, 6.1f, false}, Case{20, 5.9f, true}, Case{20, 6.1f, false}}) {
        // Clears the patrol of the case before, so this one starts with its own range.
        a.stop();
        a.partrol(c.range, center);
        frames(1);
        ASSERT_EQ(a.state, ST_PATROL);
        // Replaces the random target after the patrol has begun, so the distance to it is known
        // exactly.
        a.current_destination = point;
        a.transform().set_position(point - Vec3{c.distance, 0, 0});
        frames(1);
        // On arrival the patrol picks another point, so a changed destination means the ant
        // arrived.
        EXPECT_EQ(a.current_destination != point, c.arrives) << "range " << c.range << " at " << c.distance;
        EXPECT_EQ(a.state, ST_PATROL) << "a patrol never ends by itself";
    }
}

TEST_F(StateMachine, ChargeRestoresLevelsUpToFull) {
    Ant_Brain& a = make_ant({20, 5, 60});
    frames(1);
    a.enegy_level = 0.5f;
    a.power_level = 0.2f;
    a.health_level = 0.9f;
    a.stop();
    a.charge(0.3f, false);
    // One frame for the stop state and one for the charge itself.
    frames(2);
    // The energy keeps its value under this call, while power rises from 0.2 by 0.3. Health would
    // reach 1.2 and is held at 1.
    EXPECT_FLOAT_EQ(a.enegy_level, 0.5f);
    EXPECT_FLOAT_EQ(a.power_level, 0.5f);
    EXPECT_FLOAT_EQ(a.health_level, 1.0f);
}

TEST_F(StateMachine, TrailLayingDropsAPheromonePointingBackEveryInterval) {
    Ant_Brain& a = make_ant({20, 5, 60});
    SceneObject& pheromone_template = scene.create("Pheromone");
    pheromone_template.add<Pheromon>();
    // Being inactive keeps the template out of the search below, which must find the two dropped
    // markers and nothing else.
    pheromone_template.set_active(false);
    a.pheromon = &pheromone_template;
    SceneObject& source = scene.create("Source");
    frames(1);
    a.current_destiantion_object = &source;
    a.is_pheromon_set = true;
    // The first marker falls after 4 seconds and the second after 8, both within the 8.5 seconds
    // run here.
    a.pheromon_timer = 4.0f;
    seconds(8.5);
    const auto markers = scene.find_components<Pheromon>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->targetObject.get(), &source);
    // The first marker is 4.5 seconds old by then, so it started with 60 seconds of life.
    EXPECT_NEAR(markers[0]->life_time, 55.5f, 0.1f);
}

}  // namespace
}  // namespace fm
