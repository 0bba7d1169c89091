// The colony window in the real game scene, headless, used as a player uses it: opened with its
// button, the control panel's sliders moved, and closed. The colony takes the new foraging range,
// the ants sent into the nest walk down into it, and the new guards patrol out of the entrance.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/ant_core.hpp"
#include "agents/nest_zone.hpp"
#include "colony/colony_task_manager.hpp"
#include "command/living_ants.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_actions.hpp"
#include "scenario/game_fixture.hpp"

namespace fm::test {
namespace {

struct ColonyWindowGame : SeededGame {
    bool press(const char* name) { return ui::press(scene, name); }
    ui::Slider& slider(const char* name) { return *scene.find(name, true)->get<ui::Slider>(); }
    bool slide(const char* name, float value) { return ui::set_value(slider(name), value); }
};

TEST_P(ColonyWindowGame, TheColonyTakesTheRangeTheShareAndTheGuardsSetInTheWindow) {
    start_game(1);
    // The task manager has sent its first guards by now.
    seconds(10.0);
    const ColonyTaskManager& tasks = *colony->task_manager;
    const int foragers = count_living(colony->fouragier_ant), nest_ants = count_living(colony->nest_ant);
    ASSERT_GE(foragers, 10);
    ASSERT_TRUE(press("Colony Button"));
    ASSERT_TRUE(press("Control Tab"));
    EXPECT_EQ(slider("Nest Ant Share").value(), static_cast<float>(nest_ants));
    EXPECT_EQ(slider("Guard Count").value(), static_cast<float>(tasks.guard_ants.size()));

    // The nest takes the first foragers that do not guard.
    std::vector<Ant_Brain*> to_nest;
    for (const Ref<Ant_Brain>& r : colony->fouragier_ant) {
        Ant_Brain* a = living(r);
        const bool guard = std::any_of(tasks.guard_ants.begin(), tasks.guard_ants.end(),
                                       [&](const Ref<SceneObject>& g) { return a && g.get() == &a->object(); });
        if (a && !guard && to_nest.size() < 4) to_nest.push_back(a);
    }
    ASSERT_TRUE(slide("Forage Range", 120.0f));
    ASSERT_TRUE(slide("Nest Ant Share", static_cast<float>(nest_ants + 4)));
    ASSERT_TRUE(slide("Guard Count", static_cast<float>(tasks.guard_ants.size() + 2)));
    ASSERT_TRUE(slide("Guard Range", 40.0f));
    seconds(1.0);
    EXPECT_EQ(colony->terrain_area_z.y, 900.0f) << "nothing yet while the window is open";
    ASSERT_TRUE(press("Colony Close Button"));

    EXPECT_EQ(colony->terrain_area_z, Vec2(25.0f, 120.0f));
    EXPECT_EQ(colony->terrain_area_x, Vec2(-60.0f, 60.0f));
    for (const Ref<Ant_Brain>& r : colony->fouragier_ant) {
        const Ant_Brain* a = living(r);
        if (!a) continue;
        EXPECT_EQ(a->ant_core->Maxy, 120.0f) << "every forager knows its new area";
    }
    EXPECT_EQ(count_living(colony->nest_ant), nest_ants + 4);
    EXPECT_EQ(count_living(colony->fouragier_ant), foragers - 4);
    ASSERT_GE(tasks.guard_ants.size(), 3u);

    // A nest ant's walk leads to a chamber point; most of the new ones are soon seen down the
    // entrance tunnel (nest ants go out too, to eat or with dirt, and rest where they are tired).
    seconds(1.0);
    for (const Ant_Brain* a : to_nest) {
        EXPECT_EQ(a->caste, CASTE_NEST_WORKER);
        EXPECT_TRUE(in_nest_zone(a->current_destination)) << "heading for the nest";
    }
    const float down = colony->nest_entrance_pos.z - 5.0f;
    std::vector<bool> went_in(to_nest.size(), false);
    for (int second = 0; second < 40; ++second) {
        seconds(1.0);
        for (std::size_t i = 0; i < to_nest.size(); ++i) {
            const Vec3 p = to_nest[i]->transform().position();
            went_in[i] = went_in[i] || (in_nest_zone(p) && p.z < down);
        }
    }
    EXPECT_GE(std::count(went_in.begin(), went_in.end(), true), 3) << "the new nest ants went down into the nest";
    // The guards patrol 20 units around a point 20 units out of the entrance.
    const Transform& entrance = colony->nest_entrance->transform();
    const Vec3 centre = entrance.position() + entrance.forward() * 20.0f;
    int near = 0;
    for (const Ref<SceneObject>& g : tasks.guard_ants) {
        const Ant_Brain* a = g ? g->get<Ant_Brain>() : nullptr;
        if (!a) continue;
        const Vec3 p = a->transform().position();
        near += glm::distance(Vec2(p.x, p.z), Vec2(centre.x, centre.z)) < 30.0f;
    }
    EXPECT_GE(near * 4, static_cast<int>(tasks.guard_ants.size()) * 3) << "most guards patrol there";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColonyWindowGame, scenario_seeds(), seed_name);

}  // namespace
}  // namespace fm::test
