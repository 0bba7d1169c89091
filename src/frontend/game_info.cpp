/*
 * Keeps the object that holds the game choice alive when scenes change.
 */
#include "frontend/game_info.hpp"

#include "engine/scene_object.hpp"

namespace fm {

void Game_Info::start() { object().set_survives_scene_change(true); }

}  // namespace fm
