#pragma once
// Which screen the window shows, for the report's "screen": "loading" while a scene is being
// prepared, else the menu's or the game's own screen ("start", "new game", "species", "player",
// "save dialog" ...), or "starter" in the first scene.

#include <string>

namespace fm {
class Scene;
}

namespace fm::app {

std::string screen_name(const Scene& scene, bool loading);

}  // namespace fm::app
