#pragma once
// The game part of the headless report: the colony's lists and, on request, every agent.

#include <nlohmann/json.hpp>

#include <cstdint>

#include "app/options.hpp"
#include "app/report.hpp"

namespace fm {
class Engine;
class Scene;
}

namespace fm::app {

// The report of a run, headless or in the window: what ran, the game when the scene is a game
// scene (its choice, colony, queen, brood, food, kills, guards, messages; agents on request) and
// what it cost.
nlohmann::json run_report(Engine& engine, const Options& options, std::uint64_t frames, const FrameStats& stats);

// Sizes of the colony's lists and counts of soldiers and dead ants; null without a colony.
nlohmann::json colony_json(const Scene& scene);
// The queen (alive, energy, state, position), the brood by stage and the colony's food lists.
nlohmann::json queen_json(const Scene& scene);
nlohmann::json brood_json(const Scene& scene);
nlohmann::json food_json(const Scene& scene);
// Kill counters, guard count and the messages posted, as keys to merge into the report.
nlohmann::json colony_life_json(const Scene& scene);
// The player's ant: position, character, levels, what it holds and looks at, flight, death, the
// camera it is seen through and its waypoints; null without one.
nlohmann::json player_json(const Scene& scene);
// The nest's pieces in list order (name, open or not, position), its active build points and
// the wall blocks still standing.
nlohmann::json nest_json(const Scene& scene);
// The colony's history, one entry per look: `time` and every count by its name.
nlohmann::json history_json(const Scene& scene);
// One entry per agent record in the scene, in scene order.
nlohmann::json agents_json(const Scene& scene);
// The commander's group: its living members by caste (an ant can count in two) and in all; null
// without a commander.
nlohmann::json commander_json(const Scene& scene);
// The navigation mesh's build time and whether the cache served it, when the scene has one.
void add_navmesh_perf(Scene& scene, nlohmann::json& perf);

}  // namespace fm::app
