#pragma once
// The nest view of a game scene: the view's component working the nest camera, its marker
// template, and the "Nest Canvas" with its buttons, its labels over the queen and the store
// chambers, its own build panel for sandbox building and the sandbox creator. The canvas is
// hidden until the nest view opens; a button on the player's canvas opens it.

namespace fm {
class AntColony;
class Camera_Manager;
class Data_Manager;
class Loader;
class Nest_Camer_Mover;
class Nest_Info;
class SceneObject;
}  // namespace fm

namespace fm::content {

struct NestTemplates;

struct NestViewRefs {
    AntColony* colony = nullptr;
    Camera_Manager* cameras = nullptr;
    Data_Manager* data = nullptr;
    Loader* loader = nullptr;
    Nest_Info* nest = nullptr;
    const NestTemplates* templates = nullptr;
    SceneObject* player_canvas = nullptr;
};

Nest_Camer_Mover& build_nest_view(const NestViewRefs& refs);

}  // namespace fm::content
