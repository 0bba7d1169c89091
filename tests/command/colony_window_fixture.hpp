#pragma once
// The player's ant with its canvas, and so the colony window, on flat ground; a nest record and a
// task manager for the colony; ants made the way the game makes them, registered in the caste
// lists. The ants' state machines and the task manager stand still, so that a test reads the
// plans and guards the panel gave them.

#include <string>

#include "colony/colony_task_manager.hpp"
#include "command/ant_control_panel.hpp"
#include "command/ant_statistic_panel.hpp"
#include "command/colony_manager.hpp"
#include "command/nest_control_panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "nest/nest_info.hpp"
#include "player/player_fixture.hpp"

namespace fm::test {

struct ColonyWindowWorld : PlayerWorld {
    Nest_Info& nest = make_nest();
    ColonyTaskManager& tasks = make_tasks();
    Player_Brain& me = make_player({30.0f, 5.0f, 30.0f});
    Colony_Manager& manager = *scene.find_component<Colony_Manager>(true);
    AntControlPanel& control = *scene.find_component<AntControlPanel>(true);
    SceneObject& window = manager.object();

    Nest_Info& make_nest() {
        Nest_Info& n = scene.create("Nest Info").add<Nest_Info>();
        colony.nest_info = &n;
        return n;
    }
    ColonyTaskManager& make_tasks() {
        ColonyTaskManager& t = scene.create("Task Manager").add<ColonyTaskManager>();
        t.set_enabled(false);
        t.colony = &colony;
        colony.task_manager = &t;
        return t;
    }

    // A colony ant near the entrance, in the caste lists by its caste.
    Ant_Brain& ant(std::int32_t caste = CASTE_SCOUT, bool soldier = false) {
        Ant_Brain& a = make_ant(colony.nest_entrance_pos + Vec3{5.0f, 0.0f, 10.0f}, caste, false);
        a.is_soldier = soldier;
        a.set_caste(caste, SUBTYPE_WORKER);
        return a;
    }
    void ants(int foragers, int nest_ants) {
        for (int i = 0; i < foragers; ++i) ant(CASTE_SCOUT);
        for (int i = 0; i < nest_ants; ++i) ant(CASTE_NEST_WORKER);
        frames(1);
    }

    bool press(const std::string& name) { return ui::press(scene, name); }
    ui::Slider& slider(const std::string& name) { return *scene.find(name, true)->get<ui::Slider>(); }
    std::string label(const std::string& name) const { return scene.find(name, true)->get<ui::Text>()->text; }
    // Moves a slider as the player's finger does: only a shown slider moves.
    bool slide(const std::string& name, float value) { return ui::set_value(slider(name), value); }
    bool shown(const Ref<SceneObject>& o) const { return o && o->active_in_hierarchy(); }

    void open_control() {
        ASSERT_TRUE(press("Colony Button"));
        ASSERT_TRUE(press("Control Tab"));
    }
    int guards() const {
        int n = 0;
        for (const Ref<SceneObject>& g : tasks.guard_ants) n += static_cast<bool>(g);
        return n;
    }
};

}  // namespace fm::test
