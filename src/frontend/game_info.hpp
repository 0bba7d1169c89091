#pragma once
// Game_Info: the player's game choice, carried from the menu into the game scene on an object
// named "Game_Info" that survives scene changes.

#include <cstdint>
#include <string>

#include "engine/component.hpp"

namespace fm {

class Game_Info : public Component {
public:
    std::string save_path;
    bool new_game = true;
    std::int32_t mode = 0;  // 0 normal, 1 sandbox
    std::int32_t size = 0;  // world size 0 to 3 of a new game
    // Why the last game chosen could not start, for the menu to tell the player; empty otherwise.
    std::string message;

    void start() override;
};

}  // namespace fm
