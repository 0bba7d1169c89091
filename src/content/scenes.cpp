/*
 * Fills the scene list with named builder functions, each of which sets up its scene when run.
 */
#include "content/scenes.hpp"

#include <string>

#include "content/frontend/settings_panel.hpp"
#include "content/game_scene.hpp"
#include "content/playable_ants.hpp"
#include "engine/scene.hpp"
#include "engine/scene_list.hpp"

namespace fm::content {

void register_scenes(SceneList& scenes) {
    scenes.add("starter", [](Scene& scene) { scene.settings.sky_material = "surface"; });
    scenes.add("main menu", [](Scene& scene) {
        scene.settings.sky_material = "surface";
        build_menu_settings(scene);
    });
    // Each builder holds a reference to its species, not a copy, so the species must outlive the
    // scene list.
    for (const Species& species : species_list())
        scenes.add(std::string(species.name), [&species](Scene& scene) { build_game_scene(scene, species); });
}

}  // namespace fm::content
