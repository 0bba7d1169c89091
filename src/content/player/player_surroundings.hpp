#pragma once
// What changes around the player's ant when it goes underground: the scene's sun, which dims in
// the nest, and the surface's ambience of wind and birds, which falls silent there.

namespace fm {
class Scene;
class SceneObject;
}  // namespace fm

namespace fm::content {

// Returns the parent of the ambient sound sources, which the sound switch turns on and off.
SceneObject& build_player_surroundings(Scene& scene, SceneObject& player);

}  // namespace fm::content
