#pragma once
// The main menu (scene 1): a lit stage with one ant of each species on it, the menu canvas with
// its panels and dialogs, the species picker's canvas, and the components that run them.

namespace fm {
class Scene;
}

namespace fm::content {

void build_menu_scene(Scene& scene);

}  // namespace fm::content
