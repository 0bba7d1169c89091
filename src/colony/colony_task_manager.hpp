#pragma once
// ColonyTaskManager: hands out colony-wide tasks one at a time from a queue. Shortly after the
// scene starts it queues one guard task per ten scouts; food transport tasks come from the nest
// view when the food chamber moves.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;

enum : std::int32_t {
    TASK_GUARD_NEST = 0,
    TASK_TRANSPORT_FOOD = 1,
};

class ColonyTaskManager : public Component {
public:
    std::deque<std::int32_t> internal_task_list;
    std::vector<Ref<SceneObject>> guard_ants;
    Ref<AntColony> colony;
    std::vector<Ref<SceneObject>> carrying_food;

    void start() override;

    void get_ants_for_guarding_nest();
    void get_ant_for_transporting_food();

private:
    Routine count_ant();
    Routine check_tasks(float time);
};

}  // namespace fm
