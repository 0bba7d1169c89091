#pragma once
// Starting a game from the command line (or, until the menus exist, from the window): the game
// choice the menu would make, then the game scene of the chosen species.

#include <cstdint>
#include <string>

namespace fm {
class Engine;
}

namespace fm::app {

struct GameChoice {
    int species = 0;
    int size = 0;
    bool sandbox = false;
};

// Puts the choice on a "Game_Info" object that survives the switch and loads the species'
// scene now. False with a message in `error` for a species the content does not have.
bool start_new_game(Engine& engine, const GameChoice& choice, std::string& error);

}  // namespace fm::app
