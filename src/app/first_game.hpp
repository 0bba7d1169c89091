#pragma once
// Where the window goes after the starter scene while the menus are not there yet.

namespace fm {
class Engine;
}

namespace fm::app {

// Opens the game scene of the first species when the scene list has one; otherwise the starter
// scene stays.
void open_first_game(Engine& engine);

}  // namespace fm::app
