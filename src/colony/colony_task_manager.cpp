/*
 * Runs the colony's task queue as timed routines. start() launches count_ant(), which queues guard
 * duty and then starts check_tasks(), whose loop matches the front task to an ant from the
 * colony's lists. A task that finds no suitable ant is still used up.
 */
#include "colony/colony_task_manager.hpp"

#include <algorithm>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"

namespace fm {

namespace {
constexpr float guard_range = 10.0f;
constexpr float food_chamber_reach = 5.0f;
}  // namespace

void ColonyTaskManager::start() { start_routine(count_ant()); }

Routine ColonyTaskManager::count_ant() {
    co_await wait(4.0f);
    if (colony) {
        // Rounds down: 25 foragers give 2 guard tasks, 9 give none.
        const int n = static_cast<int>(static_cast<float>(colony->fouragier_ant.size()) * 0.1f);
        for (int i = 0; i < n; ++i) internal_task_list.push_back(TASK_GUARD_NEST);
    }
    // The second wait follows the first, so the earliest task is handed out about eight seconds
    // after the start.
    start_routine(check_tasks(4.0f));
}

// One task every tenth of a second, for as long as the scene runs.
Routine ColonyTaskManager::check_tasks(float time) {
    co_await wait(time);
    for (;;) {
        if (!internal_task_list.empty()) {
            const std::int32_t task = internal_task_list.front();
            if (task == TASK_GUARD_NEST) {
                get_ants_for_guarding_nest();
                internal_task_list.pop_front();
            } else if (task == TASK_TRANSPORT_FOOD) {
                get_ant_for_transporting_food();
                internal_task_list.pop_front();
            }
        }
        co_await wait(0.1f);
    }
}

void ColonyTaskManager::get_ants_for_guarding_nest() {
    if (!colony) return;
    for (const Ref<Ant_Brain>& r : colony->fouragier_ant) {
        Ant_Brain* ant = r.get();
        if (!ant || ant->is_busy()) continue;
        // The guard is placed at the entrance directly instead of walking there; its patrol then
        // centres on the position stored when the colony started.
        if (colony->nest_entrance) ant->transform().set_position(colony->nest_entrance->transform().position());
        ant->call_for_partrol(guard_range, colony->nest_entrance_pos);
        guard_ants.push_back(&ant->object());
        return;
    }
}

void ColonyTaskManager::get_ant_for_transporting_food() {
    if (!colony || !colony->food_chamber) return;
    const Vec3 chamber = colony->food_chamber->transform().position();
    for (const Ref<SceneObject>& entry : colony->food) {
        SceneObject* piece = entry.get();
        if (!piece || glm::distance(piece->transform().position(), chamber) < food_chamber_reach) continue;
        // Skips pieces already given out, so a further task moves on to another piece.
        if (std::find(carrying_food.begin(), carrying_food.end(), entry) != carrying_food.end()) continue;
        for (const Ref<Ant_Brain>& r : colony->nest_ant) {
            Ant_Brain* ant = r.get();
            // A sleeping worker may be taken even if it reports itself busy.
            if (!ant || (ant->is_busy() && ant->state != ST_SLEEP)) continue;
            carrying_food.push_back(entry);
            // The worker found is sent to bring the piece to the food chamber.
            ant->sort_nest_chambers(entry, chamber);
            break;
        }
        // One task considers one eligible piece, whether or not a worker was found. Without a
        // worker the piece isn't recorded, so a later task can choose it again.
        return;
    }
}

}  // namespace fm
