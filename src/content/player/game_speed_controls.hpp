#pragma once
// The game's speed on the player's screen: a pause button and 1x, 2x, 4x and 8x under the level
// bars ("Pause Button", "Speed 1x Button" ... "Speed 8x Button").

namespace fm {
class SceneObject;
}

namespace fm::content {

// How far under the top of the screen (in reference pixels) the row ends: the level bars and the
// speed buttons lie above it, and so do the view buttons at the top right; a large window that
// hangs under it leaves them all in sight.
constexpr float top_rows_bottom = 138.0f;

void build_game_speed_controls(SceneObject& canvas);

}  // namespace fm::content
