#include "app/first_game.hpp"

#include "app/game_start.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"

namespace fm::app {

bool game_asked(const Options& options) {
    return options.species || options.size || options.sandbox || !options.load_path.empty();
}

bool open_first_game(Engine& engine, const Options& options, std::string& error) {
    const GameChoice choice{options.species.value_or(0), options.size.value_or(0), options.sandbox.value_or(false)};
    const bool started = options.load_path.empty() ? start_new_game(engine, choice, error)
                                                   : start_saved_game(engine, options.load_path, error);
    if (!started) return false;
    if (NavMeshWorld* nav = engine.scene().system<NavMeshWorld>()) nav->wait_until_ready();
    return true;
}

}  // namespace fm::app
