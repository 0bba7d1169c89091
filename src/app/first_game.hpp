#pragma once
// Where the window goes after the starter scene while the menus are not there yet: a new game of
// the species, size and mode on the command line (the first species, size 0, normal by default),
// or the saved game given with --load.

#include <string>

#include "app/options.hpp"

namespace fm {
class Engine;
}

namespace fm::app {

// Loads the game scene and waits for its navigation mesh; false with a message in `error`.
bool open_first_game(Engine& engine, const Options& options, std::string& error);

}  // namespace fm::app
