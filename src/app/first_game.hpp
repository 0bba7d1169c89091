#pragma once
// The game the command line asks for, which skips the menus: a new game of the species, size and
// mode given (the first species, size 0, normal by default), or the saved game given with --load.

#include <string>

#include "app/options.hpp"

namespace fm {
class Engine;
}

namespace fm::app {

// Any of --species, --size, --mode or --load asks for a game.
bool game_asked(const Options& options);

// Loads the game scene (the window's loading screen then waits for the rest of its build and its
// navigation mesh); false with a message in `error`.
bool open_first_game(Engine& engine, const Options& options, std::string& error);

}  // namespace fm::app
