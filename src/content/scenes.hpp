#pragma once
// The game's scene list: 0 starter, 1 main menu, 2 + k the game scene of species k.

#include "content/playable_ants.hpp"
#include "frontend/scene_indices.hpp"

namespace fm {
class SceneList;
}

namespace fm::content {

inline constexpr int starter_scene = scenes::starter;
inline constexpr int menu_scene = scenes::menu;

// Registers every scene the content can build; the game scene of each playable species sits at
// game_scene_of_species (playable_ants.hpp).
void register_scenes(SceneList& scenes);

}  // namespace fm::content
