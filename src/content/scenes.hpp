#pragma once
// The game's scene list: 0 starter, 1 main menu, 2 + k the game scene of species k.

namespace fm {
class SceneList;
}

namespace fm::content {

inline constexpr int starter_scene = 0;
inline constexpr int menu_scene = 1;

// Registers every scene the content can build.
void register_scenes(SceneList& scenes);
// How many species can be played, and the scene of each.
int species_count();
int game_scene(int species);

}  // namespace fm::content
