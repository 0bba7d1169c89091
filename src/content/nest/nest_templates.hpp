#pragma once
// The pieces the player can add to the nest, as templates, and the loose dirt that digging
// throws out. Every piece is built facing +z with its "Dock_in" at the front and the rest of it
// behind (towards -z): a copy fitted to a build point turns round to face back into the nest.
//
//   Tunnel_Straight   a straight tunnel, 20 long
//   Tunnel_Left       a tunnel that turns left (as seen walking in), 14 across
//   Tunnel_Right      the same to the right
//   Tunnel_Down       a tunnel sloping 5 down over 20
//   Chamber_Small     a chamber of 20 x 20 behind a short passage
//   Chamber_Hall      a chamber of 28 x 24, its entrance closed by two half walls that are
//                     pushed aside into the earth
// Each arrives closed at its front by wall blocks and has one open end with a build point.

#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {
class AntColony;
class Scene;
}  // namespace fm

namespace fm::content {

struct NestTemplates {
    Ref<SceneObject> dirt;  // "Dirt": a loose piece of earth
    // In build-kind order; captions are what the build panel shows.
    std::vector<Ref<SceneObject>> pieces;
    std::vector<std::string> captions;
};

NestTemplates build_nest_templates(Scene& scene, AntColony& colony);

}  // namespace fm::content
