#include "app/first_game.hpp"

#include "engine/engine.hpp"

namespace fm::app {

void open_first_game(Engine& engine) {
    constexpr int first_game_scene = 2;
    if (engine.scenes().contains(first_game_scene)) engine.load_scene_now(first_game_scene);
}

}  // namespace fm::app
