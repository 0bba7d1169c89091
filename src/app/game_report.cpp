/*
 * Turns the current scene into the JSON report of a run. run_report writes the facts of the run
 * for whatever scene is loaded and calls the section builders only when that scene has an
 * AntColony. Each builder finds its components through the scene itself and only reads them, so
 * the builders do not depend on each other's order. What is absent shows as null, an empty list,
 * zero or -1, depending on the section, and readers of the report have to tell these apart.
 */
#include "app/game_report.hpp"

#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
#include "colony/colony_task_manager.hpp"
#include "command/ant_commander.hpp"
#include "content/insects/carried_body_pose.hpp"
#include "content/models/ant_pose.hpp"
#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "frontend/game_info.hpp"
#include "nest/build_initiator.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "camera/camera_manager.hpp"
#include "player/info.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "world/carrying_object.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"
#include "world/spawner.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::app {

namespace {

nlohmann::json vec3_json(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Entries whose objects still exist.
template <class List>
std::size_t living(const List& list) {
    std::size_t n = 0;
    // A reference tests false once its object is gone, so stale entries add nothing, where size()
    // would still count them.
    for (const auto& r : list) n += r ? 1 : 0;
    return n;
}

}  // namespace

nlohmann::json colony_json(const Scene& scene) {
    const AntColony* colony = scene.find_component<AntColony>();
    if (!colony) return nullptr;
    nlohmann::json j;
    // These are plain list lengths, so they include entries whose ant has died: ten entries with
    // two dead give 10 here, and the two show up in dead_ants.
    j["fouragier_ant"] = colony->fouragier_ant.size();
    j["nest_ant"] = colony->nest_ant.size();
    j["male_ant"] = colony->male_ant.size();
    j["queen_ant"] = colony->queen_ant.size();
    j["nest_chambers"] = colony->nest_chambers.size();
    std::size_t soldiers = 0, dead = 0;
    for (const auto* list : {&colony->fouragier_ant, &colony->nest_ant, &colony->male_ant, &colony->queen_ant}) {
        for (const Ref<Ant_Brain>& r : *list) {
            // The dead are tested first, so a fallen soldier counts as dead and no longer as a
            // soldier.
            if (r.is_dead()) ++dead;  // the record goes when the ant dies; the body stays
            else if (r && r->is_soldier) ++soldiers;
        }
    }
    j["soldiers"] = soldiers;
    j["dead_ants"] = dead;
    // Where the scouts range, as the colony window sets it: (low, high) offsets from the entrance.
    j["terrain_area_x"] = {colony->terrain_area_x.x, colony->terrain_area_x.y};
    j["terrain_area_z"] = {colony->terrain_area_z.x, colony->terrain_area_z.y};
    return j;
}

nlohmann::json queen_json(const Scene& scene) {
    const AntColony* colony = scene.find_component<AntColony>();
    if (!colony) return nullptr;
    nlohmann::json j;
    // The queen is reached through the colony's ant_queen object, not through the queen_ant list
    // that colony_json counts.
    const SceneObject* body = colony->ant_queen.get();
    const Ant_Brain* queen = body ? body->get<Ant_Brain>() : nullptr;
    // False covers a missing body, a body without a brain and a brain marked dead. Only the last
    // still gets the energy, state and position keys below.
    j["alive"] = queen != nullptr && !queen->is_dead;
    if (queen) {
        j["enegy_level"] = queen->enegy_level;
        j["state"] = queen->state;
        j["position"] = vec3_json(body->transform().position());
    }
    return j;
}

nlohmann::json brood_json(const Scene& scene) {
    std::size_t larvae = 0, pupae = 0;
    for (const Larva_Brain* l : scene.find_components<Larva_Brain>()) {
        // Templates carry the same component as real brood, so they must be skipped or both counts
        // come out too high.
        if (l->is_template) continue;
        (l->is_puppy ? pupae : larvae) += 1;
    }
    // Eggs are found by their tag, not by a component, so an egg object without the tag is not
    // counted.
    return {{"eggs", scene.find_all_with_tag("egg").size()}, {"larvae", larvae}, {"pupae", pupae}};
}

nlohmann::json food_json(const Scene& scene) {
    const AntColony* colony = scene.find_component<AntColony>();
    if (!colony) return nullptr;
    // Unlike the ant lists in colony_json, these are counts of entries that still exist, so eaten
    // or removed food drops out even if its entry stays in the list.
    return {{"food", living(colony->food)},
            {"apple_list", living(colony->apple_list)},
            {"berry_list", living(colony->berry_list)},
            {"protein_list", living(colony->protein_list)}};
}

nlohmann::json food_sources_json(const Scene& scene) {
    const FoodSourceGenerator* generator = scene.find_component<FoodSourceGenerator>();
    nlohmann::json sizes = nlohmann::json::array();
    // Only sources that still exist and have a Food_Source are pushed, and the count is taken from
    // the same array, so count and sizes agree.
    if (generator)
        for (const Ref<SceneObject>& o : generator->food_sources)
            if (const Food_Source* source = o ? o->get<Food_Source>() : nullptr) sizes.push_back(source->size);
    return {{"count", sizes.size()}, {"sizes", sizes}};
}

nlohmann::json colony_life_json(const Scene& scene) {
    nlohmann::json j;
    // Written before the colony is looked up, so this key is there even when the function returns
    // early.
    j["food_sources"] = food_sources_json(scene);
    const AntColony* colony = scene.find_component<AntColony>();
    if (!colony) return j;
    nlohmann::json spawners = nlohmann::json::array();
    for (const Ref<Spawner>& r : colony->spawner)
        if (const Spawner* sp = r.get())
            spawners.push_back({{"N", sp->N}, {"current_N", sp->current_N}, {"killed_insects", sp->killed_insects},
                                {"killed_delay", sp->killed_delay}});
    j["spawners"] = spawners;
    j["killed_insect"] = colony->killed_insect;
    const ColonyTaskManager* tasks = colony->task_manager.get();
    // Without a task manager the guard count is 0, the same as with one that has no living guards.
    j["guard_ants"] = tasks ? living(tasks->guard_ants) : 0;
    const Info* info = scene.find_component<Info>();
    j["messages"] = info ? info->current_message_list : std::vector<std::int32_t>{};
    return j;
}

nlohmann::json player_json(const Scene& scene) {
    // The player is found by object name, so renaming that object turns the whole section into
    // null.
    const SceneObject* object = scene.find("player");
    const Player_Brain* p = object ? object->get<Player_Brain>() : nullptr;
    if (!p) return nullptr;
    auto name_of = [](const Ref<SceneObject>& r) -> nlohmann::json {
        if (const SceneObject* o = r.get()) return o->name();
        return nullptr;
    };
    const Player_Movement* mover = p->mover.get();
    const Camera_Manager* cams = p->camera_manager.get();
    nlohmann::json j;
    j["position"] = vec3_json(p->transform().position());
    j["character"] = p->current_chracter;
    j["enegy_level"] = p->enegy_level;
    j["health_level"] = p->health_level;
    // The key is set to null first, so empty mandibles still give an entry. A held object is
    // reported by its piece name when it has one, else by its object name.
    j["holding"] = nullptr;
    if (const SceneObject* held = p->current_object_in_mandibuala.get()) {
        const Grabable_Object* g = held->get<Grabable_Object>();
        j["holding"] = g && !g->piece_name.empty() ? g->piece_name : held->name();
    }
    j["focus"] = name_of(p->focused_object);
    j["flying"] = mover && mover->is_flying;
    j["dead"] = p->is_dead();
    // -1 stands for no camera manager.
    j["camera"] = cams ? cams->current_index() : -1;
    // Entry 0 of the waypoint list stands for no waypoint.
    j["waypoints"] = p->dest_list.empty() ? 0 : p->dest_list.size() - 1;
    return j;
}

nlohmann::json nest_json(const Scene& scene) {
    const Nest_Info* nest = scene.find_component<Nest_Info>();
    if (!nest) return nullptr;
    nlohmann::json pieces = nlohmann::json::array();
    for (const Ref<SceneObject>& r : nest->chmaber_list) {
        const SceneObject* piece = r.get();
        // Pieces that are gone are left out, so a place in the report can be lower than the place
        // in chmaber_list.
        if (!piece) continue;
        const Chamber* chamber = piece->get<Chamber>();
        pieces.push_back({{"name", piece->name()},
                          {"active", chamber && chamber->is_active},
                          {"position", vec3_json(piece->transform().position())}});
    }
    return {{"pieces", pieces},
            {"build_points", scene.find_components<Build_Initiator>().size()},
            {"wall_blocks", scene.find_components<DirtBlock>().size()}};
}

nlohmann::json agents_json(const Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    // Dead ants whose brain is still in the scene are listed too; is_dead tells them apart.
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
        // Only brains that are also an Insect_Brain get this key, so readers must not expect it on
        // each entry.
        if (const auto* insect = dynamic_cast<const Insect_Brain*>(a)) e["kind"] = insect->insect_kind;
        list.push_back(std::move(e));
    }
    return list;
}

// The killed insects' bodies that ants carry, or that wait for carriers, with how they are drawn:
// the heights of the drawn body's lowest point, of the ground under it and of its carriers'
// mandibles, and how squarely the carriers' drawn bodies face it (the least cosine).
nlohmann::json carried_bodies_json(const Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    const Terrain* terrain = Terrain::find(scene);
    for (const Carrying_Object* load : scene.find_components<Carrying_Object>()) {
        // Loads that are not being carried leave no entry at all.
        if (!load->is_carring) continue;
        const SceneObject& body = load->object();
        const Vec3 centre = body.transform().position();
        nlohmann::json e;
        e["name"] = body.name();
        e["position"] = vec3_json(centre);
        // Both branches are wrapped in json because a number and nullptr have no common type for
        // the conditional operator.
        e["ground"] = terrain ? nlohmann::json(terrain->sample_height(centre)) : nlohmann::json(nullptr);
        const auto* drawn = body.get<content::CarriedBodyPose>();
        const content::AntPose* pose = drawn ? drawn->pose.get() : nullptr;
        e["lowest"] = pose ? nlohmann::json(pose->lowest_height()) : nlohmann::json(nullptr);
        int carriers = 0;
        // 1 is the largest cosine, so any carrier facing less squarely lowers it: cosines 0.9 and
        // 0.5 leave 0.5. A carrier without a drawn body leaves the value as it is.
        float mandibles = 0.0f, facing = 1.0f;
        for (const Ref<SceneObject>& r : load->carryier_ant) {
            const SceneObject* ant = r.get();
            const Ant_Brain* brain = ant ? ant->get<Ant_Brain>() : nullptr;
            const SceneObject* m = brain ? brain->mandidel_transform.get() : nullptr;
            // A carrier without a brain or a mandible object is skipped before the count, so the
            // average below divides by exactly the heights that were summed.
            if (!m) continue;
            ++carriers;
            const Vec3 at = m->transform().position();
            mandibles += at.y;
            if (const content::AntPose* model = content::drawn_body_of(*ant)) {
                const Vec3 ahead = model->transform().forward();
                // Only x and z are compared, so a slope or a load held high does not count as
                // facing away.
                const Vec2 heading{ahead.x, ahead.z}, way{centre.x - at.x, centre.z - at.z};
                // Normalizing a vector of almost no length would give unusable numbers, so an ant
                // looking straight up or standing at the body's centre is left out of the measure.
                if (glm::length(heading) > 1e-3f && glm::length(way) > 1e-3f)
                    facing = std::min(facing, glm::dot(glm::normalize(heading), glm::normalize(way)));
            }
        }
        e["carriers"] = carriers;
        // The mean mandible height: carriers at 0.4 and 0.6 give 0.5. Without carriers it is null,
        // which also avoids a division by zero.
        e["mandibles"] = carriers > 0 ? nlohmann::json(mandibles / static_cast<float>(carriers)) : nlohmann::json(nullptr);
        e["facing"] = carriers > 0 ? nlohmann::json(facing) : nlohmann::json(nullptr);
        list.push_back(std::move(e));
    }
    return list;
}

nlohmann::json commander_json(const Scene& scene) {
    const AntCommander* commander = scene.find_component<AntCommander>(true);
    if (!commander) return nullptr;
    int scouts = 0, nest_workers = 0, soldiers = 0, males = 0;
    for (const Ref<Ant_Brain>& r : commander->commandedAnts) {
        const Ant_Brain* a = r.get();
        if (!a || a->is_dead) continue;
        // Each comparison adds 0 or 1. A living nest worker that is a soldier raises two counts,
        // so the four need not add up to the total, which the commander works out itself.
        scouts += a->caste == CASTE_SCOUT;
        nest_workers += a->caste == CASTE_NEST_WORKER;
        soldiers += a->is_soldier;
        // Counted by the class of the brain, not by the is_male flag.
        males += dynamic_cast<const Ant_Queen_Brain*>(a) != nullptr;
    }
    return {{"scouts", scouts}, {"nest_workers", nest_workers}, {"soldiers", soldiers}, {"males", males},
            {"total", commander->group_size()}};
}

nlohmann::json history_json(const Scene& scene) {
    nlohmann::json samples = nlohmann::json::array();
    const ColonyHistory* history = scene.find_component<ColonyHistory>();
    // No history gives an empty array, not null, so readers can loop over the result either way.
    if (!history) return samples;
    for (const HistorySample& sample : history->samples()) {
        nlohmann::json j;
        j["time"] = sample.time;
        // The enum value is the index into counts, so names and numbers stay paired only while the
        // kinds run from 0 without gaps.
        for (std::size_t i = 0; i < history_count_kinds; ++i)
            j[std::string(history_count_name(static_cast<HistoryCount>(i)))] = sample.counts[i];
        samples.push_back(std::move(j));
    }
    return samples;
}

nlohmann::json run_report(Engine& engine, const Options& options, std::uint64_t frames, const FrameStats& stats) {
    Scene& scene = engine.scene();
    nlohmann::json report;
    report["seconds"] = engine.time().time();
    report["frames"] = frames;
    report["scene"] = scene.index();
    report["scene_name"] = scene.name();
    report["seed"] = options.seed;
    report["time_scale"] = engine.speed().scale();
    // The colony marks a game scene; in a menu scene the report goes straight on to the costs.
    if (scene.find_component<AntColony>()) {
        const SceneObject* choice = scene.find("Game_Info");
        const Game_Info* info = choice ? choice->get<Game_Info>() : nullptr;
        const Data_Manager* saver = scene.find_component<Data_Manager>();
        // Game scenes are numbered in species order from first_game_scene, so the third one gives
        // species 2. start_saved_game relies on the same numbering.
        report["species"] = scene.index() - content::first_game_scene;
        // A saved game does not record its world size.
        report["size"] = info && info->new_game ? info->size : -1;
        // The mode comes from the running Data_Manager, not from the Game_Info choice, and is
        // false without a manager.
        report["sandbox"] = saver && saver->is_sandbox_mode == 1;
        report["colony"] = colony_json(scene);
        report["commander"] = commander_json(scene);
        report["queen"] = queen_json(scene);
        report["brood"] = brood_json(scene);
        report["food"] = food_json(scene);
        // Merged into the top level, not nested under a key of its own, so a key there that
        // matches one already set would replace it.
        report.update(colony_life_json(scene));
        report["player"] = player_json(scene);
        report["nest"] = nest_json(scene);
        report["history"] = history_json(scene);
        report["carried_bodies"] = carried_bodies_json(scene);
        if (options.report_agents) report["agents"] = agents_json(scene);
    }
    nlohmann::json perf = perf_json(stats);
    add_navmesh_perf(scene, perf);
    report["perf"] = perf;
    return report;
}

void add_navmesh_perf(Scene& scene, nlohmann::json& perf) {
    const NavMeshWorld* nav = scene.system<NavMeshWorld>();
    // Without a navigation system both keys stay out, so their absence does not mean a build time
    // of 0.
    if (!nav) return;
    // Seconds become milliseconds: 0.25 gives 250.
    perf["navmesh_build_ms"] = nav->last_build().seconds * 1000.0;
    perf["navmesh_cached"] = nav->last_build().from_cache;
}

}  // namespace fm::app
