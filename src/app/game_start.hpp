#pragma once
// Starting a game from the command line: the game choice the menu would make, then the game
// scene of the chosen species; and saving it at the end.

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

// Loads the saved game at `path` (a path, a file of the data folder, or a game name saved there)
// in the game scene its first line names. False with a message in `error` when the file cannot be
// read or is no saved game.
bool start_saved_game(Engine& engine, const std::string& path, std::string& error);

// Opens the main menu now with a message for the player (why a game could not start).
bool open_menu_with_message(Engine& engine, const std::string& message);

// Saves the running game as `game_name` into the data folder; false with a message in `error`.
bool save_game_as(Engine& engine, const std::string& game_name, std::string& error);

}  // namespace fm::app
