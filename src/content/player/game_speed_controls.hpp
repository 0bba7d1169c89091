#pragma once
// The game's speed on the player's screen: a pause button and 1x, 2x, 4x and 8x under the level
// bars ("Pause Button", "Speed 1x Button" ... "Speed 8x Button").

namespace fm {
class SceneObject;
}

namespace fm::content {

void build_game_speed_controls(SceneObject& canvas);

}  // namespace fm::content
