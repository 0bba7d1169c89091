#include "content/scenes.hpp"

#include <string>

#include "content/game_scene.hpp"
#include "content/menu/menu_scene.hpp"
#include "content/playable_ants.hpp"
#include "engine/scene.hpp"
#include "engine/scene_list.hpp"
#include "frontend/starter0.hpp"

namespace fm::content {

void register_scenes(SceneList& scenes) {
    scenes.add("starter", [](Scene& scene) {
        scene.settings.sky_material = "surface";
        scene.create("Starter").add<Starter0>();
    });
    scenes.add("main menu", build_menu_scene);
    for (const Species& species : species_list())
        scenes.add(std::string(species.name), [&species](Scene& scene) { build_game_scene(scene, species); });
}

}  // namespace fm::content
