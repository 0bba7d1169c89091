#include "app/game_report.hpp"

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"

namespace fm::app {

namespace {

nlohmann::json vec3_json(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

nlohmann::json colony_json(const Scene& scene) {
    const AntColony* colony = scene.find_component<AntColony>();
    if (!colony) return nullptr;
    nlohmann::json j;
    j["fouragier_ant"] = colony->fouragier_ant.size();
    j["nest_ant"] = colony->nest_ant.size();
    j["male_ant"] = colony->male_ant.size();
    j["queen_ant"] = colony->queen_ant.size();
    j["nest_chambers"] = colony->nest_chambers.size();
    std::size_t soldiers = 0, dead = 0;
    for (const auto* list : {&colony->fouragier_ant, &colony->nest_ant, &colony->male_ant, &colony->queen_ant}) {
        for (const Ref<Ant_Brain>& r : *list) {
            if (r.is_dead()) ++dead;  // the record goes when the ant dies; the body stays
            else if (r && r->is_soldier) ++soldiers;
        }
    }
    j["soldiers"] = soldiers;
    j["dead_ants"] = dead;
    return j;
}

nlohmann::json agents_json(const Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    for (const Ant_Brain* a : scene.find_components<Ant_Brain>()) {
        nlohmann::json e;
        e["class"] = a->class_name();
        e["name"] = a->object().name();
        e["caste"] = a->caste;
        e["is_soldier"] = a->is_soldier;
        e["is_male"] = a->is_male;
        e["state"] = a->state;
        e["position"] = vec3_json(a->transform().position());
        e["enegy_level"] = a->enegy_level;
        e["health_level"] = a->health_level;
        e["power_level"] = a->power_level;
        e["is_dead"] = a->is_dead;
        list.push_back(std::move(e));
    }
    return list;
}

void add_navmesh_perf(Scene& scene, nlohmann::json& perf) {
    const NavMeshWorld* nav = scene.system<NavMeshWorld>();
    if (!nav) return;
    perf["navmesh_build_ms"] = nav->last_build().seconds * 1000.0;
    perf["navmesh_cached"] = nav->last_build().from_cache;
}

}  // namespace fm::app
