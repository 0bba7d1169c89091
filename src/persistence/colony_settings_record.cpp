// The record of the colony window's control settings, "ctl": the foragers' area (the low and
// high offsets from the entrance along x, then along z), the number of guards and their range.
// The share of nest ants needs none: each ant's caste is saved with it. Older readers pass the
// tag over, as they do every tag they do not know; a file without it keeps the scene's settings.

#include <cmath>
#include <cstdint>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "command/ant_control_panel.hpp"
#include "engine/scene.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/save_line.hpp"

namespace fm {

namespace {

// The foragers range over the terrain, which is 1000 units across.
constexpr float area_reach = 2000.0f;
// No colony has more foragers than this, so no more guards either.
constexpr std::int32_t most_guards = 100000;

float area_value(const SaveRecord& r, std::size_t i) {
    const float v = r.decimal(i);
    if (!std::isfinite(v) || std::abs(v) > area_reach) throw SaveFieldError("the foragers' area lies outside the world");
    return v;
}

}  // namespace

SaveLineWriter Data_Manager::colony_settings_record() const {
    const AntColony& c = *colony;
    const AntControlPanel* panel = scene().find_component<AntControlPanel>(true);
    SaveLineWriter line(colony_settings_tag);
    line.decimal(c.terrain_area_x.x).decimal(c.terrain_area_x.y).decimal(c.terrain_area_z.x).decimal(c.terrain_area_z.y);
    line.integer(panel ? panel->guard_count() : 0).decimal(panel ? panel->current_range : AntControlPanel::default_guard_range);
    return line;
}

void Data_Manager::read_colony_settings(const SaveRecord& r) {
    const Vec2 x{area_value(r, 1), area_value(r, 2)};
    const Vec2 z{area_value(r, 3), area_value(r, 4)};
    const std::int32_t guards = r.integer(5);
    const float range = r.decimal(6);
    if (guards < 0 || guards > most_guards || !std::isfinite(range)) throw SaveFieldError("the guards' settings are out of range");
    AntColony* c = colony.get();
    if (!c) return;
    c->terrain_area_x = x;
    c->terrain_area_z = z;
    for (const Ref<Ant_Brain>& entry : c->fouragier_ant)
        if (Ant_Brain* ant = entry.get()) ant->update_limits();
    if (guards > 0 || range != AntControlPanel::default_guard_range) start_routine(send_saved_guards(guards, range));
}

// The foragers of a saved game are built in the frame that reads it and take up their work in
// the next: only then can they be sent out to guard.
Routine Data_Manager::send_saved_guards(std::int32_t guards, float range) {
    co_await next_frame();
    if (AntControlPanel* panel = scene().find_component<AntControlPanel>(true)) panel->restore_guards(guards, range);
}

}  // namespace fm
