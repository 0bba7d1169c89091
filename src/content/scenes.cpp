#include "content/scenes.hpp"

#include "engine/scene.hpp"
#include "engine/scene_list.hpp"

namespace fm::content {

void register_scenes(SceneList& scenes) {
    // The starter holds nothing yet; the menus and game scenes join the list as they are built.
    scenes.add("starter", [](Scene& scene) { scene.settings.sky_material = "surface"; });
}

}  // namespace fm::content
