/*
 * Adds one to the stored launch count, starting from 0 when nothing is stored, then passes the new
 * count to the platform's rating prompt or, where there is none, to the log.
 */
#include "frontend/game_manager.hpp"

#include <string>

#include "engine/engine.hpp"

namespace fm {

void GameManager::Init() {
    Preferences& prefs = engine().preferences();
    const int launches = prefs.get_int(counter_key, 0) + 1;
    prefs.set_int(counter_key, launches);
    if (engine().platform().rating_prompt)
        engine().platform().rating_prompt(launches);
    else
        engine().log().info("rating prompt: launch " + std::to_string(launches));
}

}  // namespace fm
