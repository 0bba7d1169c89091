#pragma once
// The game in a window: the main loop that turns SDL events into input, steps the engine by the
// real frame time, draws the scene and the UI, plays the sounds and shows the picture.
//
// Keys of the window itself: F11 toggles full screen, F12 saves a screenshot in the data folder.
// A game runs at the engine's speed (several frames of game time per frame shown, see
// Engine::step_shown_frame) and pauses while the window is in the background, unless the
// settings say not to.

#include <functional>

#include "app/options.hpp"

namespace fm {
class SceneList;
}

namespace fm::app {

// Runs until the window closes (or the options' frames, seconds or script end it); returns the
// process exit code. `register_scenes` fills the scene list, as content::register_scenes does.
int run_window(const Options& options, const std::function<void(SceneList&)>& register_scenes);

}  // namespace fm::app
