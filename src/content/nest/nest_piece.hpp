#pragma once
// The object tree of a nest piece, as the building code and the navigation expect it:
//   <name>            root, layer "nest"
//     Floor, Walls, Ceiling   meshes in the root's space, tagged "environment"; the ceiling in
//                             layer "nest_roof", so that the nest view looks and picks through it
//     pos_point ...           destinations for the ants, just above the floor
//     Dock_in                 where the piece joins the piece it grows from
//     Dock_out_1              an open end, holding the build point "Build_Starter" with its
//                             "Build Sign" on the floor (layer "builder": the nest view's)
// Docks face out of the piece.

#include <span>
#include <string>

#include "content/nest/piece_meshes.hpp"

namespace fm {
class AntColony;
class Chamber;
class Scene;
class SceneObject;
}  // namespace fm

namespace fm::content {

inline constexpr const char* environment_tag = "environment";
inline constexpr const char* pos_point_tag = "pos_point";
inline constexpr const char* builder_tag = "builder";
inline constexpr float pos_point_lift = 0.3f;

// The root at `origin` with one child per non-empty surface.
SceneObject& create_piece(Scene& scene, std::string name, const Vec3& origin, const PieceMeshes& meshes);
// One "pos_point" child per point, each lifted pos_point_lift above the given floor point.
void add_pos_points(SceneObject& piece, std::span<const Vec3> floor_points);
// A child marker at a world position, its forward axis along `outward`.
SceneObject& add_dock(SceneObject& piece, std::string name, const Vec3& position, const Vec3& outward);
// "Dock_out_1" with its "Build_Starter" (tagged "builder", layer "builder").
SceneObject& add_open_end(SceneObject& piece, const Vec3& position, const Vec3& outward);
// Makes the tree a nest piece: colliders on its surfaces, navigation sources on them, a link on
// the root, and the Chamber record that lists its points once it is open (here it is open).
Chamber& equip_nest_piece(SceneObject& piece, AntColony& colony, bool is_chamber);

}  // namespace fm::content
