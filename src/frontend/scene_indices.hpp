#pragma once
// The game's scene list by index: the starter, the main menu, then one game scene per species.

namespace fm::scenes {

inline constexpr int starter = 0;
inline constexpr int menu = 1;
inline constexpr int first_game = 2;  // the game scene of species k is first_game + k

}  // namespace fm::scenes
