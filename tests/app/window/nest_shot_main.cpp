// formicary_nest_shot: the real program around the first species' game scene, in which a chamber
// is built at the starting nest's open end, dug open and looked into, for the window's check of
// how a built chamber looks.

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/window_app.hpp"
#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "content/game_scene.hpp"
#include "content/playable_ants.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/time.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/scene_list.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/loader.hpp"

namespace {

using namespace fm;

// Builds the chamber once the colony stands, digs its wall through step by step as ants would,
// and then holds the camera in the chamber's far corner, looking back at the way in; at 5.5 s of
// game time it opens the build panel at the chamber's open end.
class NestShowcase : public Component {
public:
    static constexpr double panel_time = 5.5;

    void start() override { start_routine(show()); }

private:
    Routine show() {
        const Loader* loader = scene().find_component<Loader>();
        while (!loader || !loader->world_built) {
            co_await next_frame();
            loader = scene().find_component<Loader>();
        }
        auto* panel = scene().find_component<Build_Panel>(true);
        auto* nest = scene().find_component<Nest_Info>();
        Transform* start = nest->chmaber_list[2]->transform().find("Dock_out_1/Build_Starter");
        start->object().get<Build_Initiator>()->show_build_panel(*panel);
        panel->selected_build_type(4);
        co_await wait(0.3);
        Chamber* chamber = nest->chmaber_list.back()->get<Chamber>();
        AntColony* colony = scene().find_component<AntColony>();
        while (!chamber->rock.empty()) {
            if (DirtBlock* block = chamber->rock[0] ? chamber->rock[0]->get<DirtBlock>() : nullptr) block->grub(colony);
            co_await wait(0.25);
        }
        SceneObject& rig = scene().create("Showcase Rig");
        const Transform& piece = chamber->transform();
        // Up in the far corner, looking back towards the entrance over the dirt on the floor.
        rig.transform().set_position(piece.transform_point({7.5f, 6.5f, -8.5f}));
        rig.transform().look_at(piece.transform_point({-1.0f, 0.5f, 9.0f}));
        if (Camera* camera = scene().find_component<Camera>()) {
            camera->transform().set_parent(&rig.transform(), false);
            camera->transform().set_local_position(Vec3{0.0f});
            camera->transform().set_local_rotation(identity_rotation);
        }
        // Once the tiles are rebuilt, the nest workers move in; the colony's own walks would bring
        // them within a minute or two.
        while (NavMeshWorld::of(scene()).is_busy()) co_await next_frame();
        std::size_t n = 0;
        for (Transform* c : chamber->transform().children()) {
            if (!c->object().compare_tag("pos_point") || n >= colony->nest_ant.size()) continue;
            if (Ant_Brain* ant = colony->nest_ant[n++].get())
                if (NavAgent* agent = ant->nav_agent.get()) agent->warp(c->position());
        }
        // Later, the build panel for the chamber's own open end.
        while (engine().time().time() < panel_time) co_await next_frame();
        if (Transform* far = chamber->transform().find("Dock_out_1/Build_Starter"))
            if (auto* point = far->object().get<Build_Initiator>()) point->show_build_panel(*panel);
    }
};

void register_scenes(SceneList& scenes) {
    scenes.add("starter", [](Scene& scene) { scene.settings.sky_material = "surface"; });
    scenes.add("main menu", [](Scene& scene) { scene.settings.sky_material = "surface"; });
    scenes.add("nest showcase", [](Scene& scene) {
        content::build_game_scene(scene, content::species_list().front());
        // After the game scene's own steps.
        scene.engine().add_build_step([&scene] { scene.create("Nest Showcase").add<NestShowcase>(); });
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fm::app::ParseResult parsed = fm::app::parse_options(args);
    if (!parsed.error.empty() || parsed.options.headless) {
        std::fprintf(stderr, "formicary_nest_shot: %s\n", parsed.error.empty() ? "window only" : parsed.error.c_str());
        return 2;
    }
    // Straight into its scene (scene 2), as the game goes into a game scene given --species.
    if (!parsed.options.species) parsed.options.species = 0;
    return fm::app::run_window(parsed.options, register_scenes);
}
