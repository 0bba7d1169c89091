/*
 * Tells from the options whether a game was asked for and starts it; with a load path set, the
 * species, size and mode play no part.
 */
#include "app/first_game.hpp"

#include "app/game_start.hpp"

namespace fm::app {

bool game_asked(const Options& options) {
    // The optionals count by presence, so species 0 or a sandbox value of false also asks.
    return options.species || options.size || options.sandbox || !options.load_path.empty();
}

bool open_first_game(Engine& engine, const Options& options, std::string& error) {
    const GameChoice choice{options.species.value_or(0), options.size.value_or(0), options.sandbox.value_or(false)};
    return options.load_path.empty() ? start_new_game(engine, choice, error)
                                     : start_saved_game(engine, options.load_path, error);
}

}  // namespace fm::app
