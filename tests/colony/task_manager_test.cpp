/*
 * Checks how the task manager queues colony tasks and hands them to ants. Guard tasks are queued
 * from the number of scouts about every 4 seconds, then given out one at a time, while busy scouts
 * cause a task to be dropped. Food transport is called directly and pairs a free nest worker with
 * a piece that lies away from the store.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "colony/colony_task_manager.hpp"

namespace fm {
namespace {

struct Tasks : test::AgentWorld, ::testing::Test {
    ColonyTaskManager& manager = scene.create("Tasks").add<ColonyTaskManager>();
    void scouts(int n) {
        for (int i = 0; i < n; ++i) make_ant({20.0f + static_cast<float>(i), 5, 80}).set_caste(0, 0);
    }
    void SetUp() override { manager.colony = &colony; }
};

TEST_F(Tasks, OneGuardPerTenScoutsPatrolsAtTheEntranceFromEightSeconds) {
    scouts(25);
    seconds(4.05);
    // 25 scouts give 25 / 10 = 2 guards, the remainder being dropped.
    EXPECT_EQ(manager.internal_task_list, (std::deque<std::int32_t>{TASK_GUARD_NEST, TASK_GUARD_NEST}));
    seconds(4.0);
    // At 8.05 seconds only the first task has been given out; the second follows within the next
    // 0.1.
    EXPECT_EQ(manager.guard_ants.size(), 1u);
    seconds(0.1);
    ASSERT_EQ(manager.guard_ants.size(), 2u);
    for (const Ref<SceneObject>& g : manager.guard_ants) {
        const Ant_Brain* a = g->get<Ant_Brain>();
        EXPECT_TRUE(a->state == ST_GO_TO || a->state == ST_STOP || a->state == ST_PATROL) << a->state;
        EXPECT_FLOAT_EQ(a->current_range, 10.0f);
    }
}

TEST_F(Tasks, NineScoutsGetNoGuardAndBusyScoutsDropTheTask) {
    scouts(9);
    seconds(4.1);
    EXPECT_TRUE(manager.internal_task_list.empty());
    for (const Ref<Ant_Brain>& a : colony.fouragier_ant) {
        a->stop();
        // Two queued walks for each scout leave none free for the guard task.
        a->go_to({0, 5, 0}, 1.0f);
        a->go_to({0, 5, 0}, 1.0f);
    }
    manager.internal_task_list.push_back(TASK_GUARD_NEST);
    seconds(4.2);
    EXPECT_TRUE(manager.internal_task_list.empty());
    EXPECT_TRUE(manager.guard_ants.empty());
}

TEST_F(Tasks, FoodTransportSendsAFreeNestWorkerForAPieceAwayFromTheStore) {
    SceneObject& store = scene.create("Food Chamber");
    store.transform().set_position({50, 5, 10});
    colony.food_chamber = &store;
    Ant_Brain& worker = make_ant({40, 5, 10}, CASTE_NEST_WORKER);
    worker.set_caste(1, 0);
    SceneObject& near = scene.create("near");
    // The near piece is 2 units from the store and the far one 20, on either side of the limit of
    // 5.
    near.transform().set_position({52, 5, 10});
    SceneObject& far = scene.create("far");
    far.transform().set_position({70, 5, 10});
    colony.food = {&near};
    seconds(1.0);
    manager.get_ant_for_transporting_food();
    EXPECT_TRUE(manager.carrying_food.empty()) << "a piece within 5 units of the store stays";
    colony.food.push_back(&far);
    manager.get_ant_for_transporting_food();
    EXPECT_EQ(manager.carrying_food, (std::vector<Ref<SceneObject>>{&far}));
    // The worker is marked as on a task, and the piece is remembered in carrying_food, so the next
    // call sends nobody for it again.
    EXPECT_EQ(worker.caste_vgl, VGL_ON_TASK);
    manager.get_ant_for_transporting_food();
    EXPECT_EQ(manager.carrying_food.size(), 1u) << "each piece once";
}

}  // namespace
}  // namespace fm
